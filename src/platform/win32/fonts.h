// The screen fonts of the forms' font descriptions, made once each.
#pragma once

#include "platform/forms.h"

#include <windows.h>

#include <map>
#include <string>
#include <tuple>

class TFonts {
public:
    TFonts() = default;
    ~TFonts();
    TFonts(const TFonts&) = delete;
    TFonts& operator=(const TFonts&) = delete;

    // Returns the screen font for font: the named one where it is installed, else the first
    // fallback installed (TFont::FallbackFamilies), else Windows' own substitute. It lives as long as this object.
    HFONT Get(const TFont& font);
    // Returns whether Get(font) gives the named font itself.
    bool Installed(const TFont& font);

private:
    struct TMade {
        HFONT handle;
        bool installed;
    };
    const TMade& Find(const TFont& font);

    std::map<std::tuple<std::string, int, TFont::TCharset>, TMade> made_;
};
