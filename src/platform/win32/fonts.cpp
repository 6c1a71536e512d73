#include "fonts.h"

#include "text.h"

namespace {

BYTE CharsetOf(TFont::TCharset charset)
{
    switch (charset) {
    case TFont::TCharset::Symbol: return SYMBOL_CHARSET;
    case TFont::TCharset::EastEurope: return EASTEUROPE_CHARSET;
    case TFont::TCharset::Default: break;
    }
    return DEFAULT_CHARSET;
}

HFONT Make(const std::wstring& face, int height, BYTE charset)
{
    // A negative height asks for the character height without the internal leading, as the
    // descriptions give it.
    return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

// Returns whether Windows made font from the face of that name rather than a substitute.
bool IsFace(HFONT font, const std::wstring& face)
{
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return CompareStringOrdinal(chosen, -1, face.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Returns the first fallback font installed at height, or null when none is.
HFONT MakeFallback(int height)
{
    for (const std::string& name : TFont::FallbackFamilies()) {
        // The fallback shows the texts' own characters, so it takes the default character set.
        const std::wstring face = Wide(name);
        const HFONT fallback = Make(face, height, DEFAULT_CHARSET);
        if (fallback && IsFace(fallback, face)) return fallback;
        if (fallback) DeleteObject(fallback);
    }
    return nullptr;
}

} // namespace

TFonts::~TFonts()
{
    for (auto& [key, made] : made_) DeleteObject(made.handle);
}

HFONT TFonts::Get(const TFont& font)
{
    return Find(font).handle;
}

bool TFonts::Installed(const TFont& font)
{
    return Find(font).installed;
}

const TFonts::TMade& TFonts::Find(const TFont& font)
{
    const auto key = std::make_tuple(font.Name, font.Height, font.Charset);
    if (auto found = made_.find(key); found != made_.end()) return found->second;
    const std::wstring face = Wide(font.Name);
    TMade made{Make(face, font.Height, CharsetOf(font.Charset)), true};
    if (made.handle && !IsFace(made.handle, face)) {
        // A named font that is missing (as under Wine, whose substitutes are wider) gives way to
        // the first fallback installed.
        made.installed = false;
        if (HFONT fallback = MakeFallback(font.Height)) {
            DeleteObject(made.handle);
            made.handle = fallback;
        }
    }
    if (!made.handle) made = {static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false};
    return made_.emplace(key, made).first->second;
}
