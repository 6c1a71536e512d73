#include "clipboard.h"

#include "text.h"

#include "platform/bitmap.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The name other programs know a PNG file on the clipboard by.
const wchar_t* const kPngFormat = L"PNG";

// Returns a movable global block holding bytes, as the clipboard takes them, or null.
HGLOBAL GlobalCopy(const std::string& bytes)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    if (void* at = GlobalLock(block)) {
        std::memcpy(at, bytes.data(), bytes.size());
        GlobalUnlock(block);
        return block;
    }
    GlobalFree(block);
    return nullptr;
}

// Replaces the clipboard's content by the given formats and their bytes, the first one the form
// that must get there, the others offered beside it where they can be; returns whether the first
// got there. The clipboard owns a block once it took it; one it refused is freed here.
bool PutOnClipboard(HWND owner, const std::vector<std::pair<UINT, std::string>>& formats)
{
    if (!OpenClipboard(owner)) return false;
    bool first = EmptyClipboard() != 0;
    for (size_t i = 0; i < formats.size(); ++i) {
        const auto& [format, bytes] = formats[i];
        const HGLOBAL block = format ? GlobalCopy(bytes) : nullptr;
        const bool taken = block && SetClipboardData(format, block);
        if (block && !taken) GlobalFree(block);
        if (i == 0) first = first && taken;
    }
    CloseClipboard();
    return first;
}

} // namespace

std::string PackedDib(const TBitmap& bitmap)
{
    const int width = bitmap.Width(), height = bitmap.Height();
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // positive: the first row stored is the bottom one
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * height);
    std::string dib(sizeof header + stride * height, '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    for (int row = 0; row < height; ++row)
        std::memcpy(dib.data() + sizeof header + stride * (height - 1 - row), bitmap.ScanLine(row),
                    static_cast<size_t>(width) * 3);
    return dib;
}

bool PutPictureOnClipboard(HWND owner, const TBitmap& bitmap, const std::string& png)
{
    std::vector<std::pair<UINT, std::string>> formats{{CF_DIB, PackedDib(bitmap)}};
    if (!png.empty()) formats.emplace_back(RegisterClipboardFormatW(kPngFormat), png);
    return PutOnClipboard(owner, formats);
}

bool PutTextOnClipboard(HWND owner, const std::string& text)
{
    const std::wstring wide = Wide(text);
    std::string bytes(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * sizeof(wchar_t));
    return PutOnClipboard(owner, {{CF_UNICODETEXT, std::move(bytes)}});
}
