// The program's own bitmap font: fixed cells of integer pixels written into the 24-bit canvas,
// the same pixels on every build (integer code, glyphs in a constant table).
#pragma once

#include "platform/bitmap.h"

#include <array>
#include <cstdint>
#include <string_view>

// One glyph: kGlyphRows rows of kGlyphColumns pixels, bit 4 of a row the leftmost pixel.
using TGlyphRows = std::array<uint8_t, 9>;

// The font at an integer scale: every pixel of a glyph becomes a scale x scale square.
//
// At scale 1 a glyph is 5 pixels wide and 9 tall: rows 0-6 above the baseline (capitals and
// digits fill them, lower case letters rows 2-6), rows 7-8 below it (g, j, p, q, y, β, ','). A
// glyph advances 6 pixels, a line 10. Text is UTF-8 on one line: every printable ASCII
// character, × ° κ α β and the minus sign U+2212 have a glyph; any other character, and each
// byte that does not begin well-formed UTF-8, draws the unknown character, a box.
class TBitmapFont {
public:
    static constexpr int kGlyphColumns = 5, kGlyphRows = 9, kBaselineRows = 7;
    static constexpr int kAdvance = 6, kLineAdvance = 10;
    static constexpr int kMaxScale = 64;

    // A font at scale (taken as 1 below 1 and as kMaxScale above it).
    explicit TBitmapFont(int scale = 1);

    // Returns the scale in use.
    int Scale() const { return scale_; }

    // Returns the width in pixels from the first glyph's left column to the last glyph's right
    // column (characters x kAdvance - 1, times the scale; 0 for no text; at most INT32_MAX).
    int Width(std::string_view text) const;

    // Returns the height in pixels of a line's glyphs, descenders included (kGlyphRows x scale).
    int Height() const { return kGlyphRows * scale_; }

    // Returns the pixels from one line's top to the next's (kLineAdvance x scale).
    int LineAdvance() const { return kLineAdvance * scale_; }

    // Writes text into target with its first glyph's top left pixel at (left, top), only the
    // glyphs' pixels in colour; pixels beyond the bitmap's edges are left out.
    void Draw(TBitmap& target, int left, int top, std::string_view text, TColour colour) const;

    // Returns whether character c has a glyph of its own (not the box of unknown characters).
    static bool HasGlyph(char32_t c);

    // Returns the rows of c's glyph, the box's for a character without a glyph.
    static TGlyphRows Glyph(char32_t c);

private:
    int scale_;
};
