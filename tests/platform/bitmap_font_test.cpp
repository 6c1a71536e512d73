// The program's bitmap font: which characters it draws, where its pixels go, how wide a text is.
#include "platform/bitmap_font.h"
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColour kInk{10, 20, 30};

// Returns a width x height bitmap, every pixel (R, G, B) = (grey, grey, grey).
TBitmap Canvas(int width, int height, uint8_t grey = 255)
{
    TBitmap bitmap;
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) bitmap.ScanLine(y)[x] = grey;
    return bitmap;
}

// Returns whether pixel (x, y) has the bytes of kInk.
bool Inked(const TBitmap& bitmap, int x, int y)
{
    const uint8_t* p = bitmap.ScanLine(y) + 3 * x;
    return p[0] == kInk.B && p[1] == kInk.G && p[2] == kInk.R;
}

// Returns the inked pixels as (x, y), row by row.
std::vector<std::pair<int, int>> Ink(const TBitmap& bitmap)
{
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (Inked(bitmap, x, y)) ink.emplace_back(x, y);
    return ink;
}

// Returns text drawn at (left, top) on a white width x height bitmap.
TBitmap Drawn(std::string_view text, int width, int height, int left = 0, int top = 0, int scale = 1)
{
    TBitmap bitmap = Canvas(width, height);
    TBitmapFont(scale).Draw(bitmap, left, top, text, kInk);
    return bitmap;
}

// Returns the characters of UTF-8 text.
std::u32string Characters(std::string_view text)
{
    std::u32string characters;
    for (size_t i = 0; i < text.size(); i += Utf8CharacterLength(text, i)) characters += Utf8Character(text, i);
    return characters;
}

// Returns the FNV-1a hash of the bitmap's pixel bytes, row by row, without padding.
uint64_t Hash(const TBitmap& bitmap)
{
    uint64_t hash = 14695981039346656037u;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < 3 * bitmap.Width(); ++x) hash = (hash ^ bitmap.ScanLine(y)[x]) * 1099511628211u;
    return hash;
}

// Every character the font draws, by what it is for.
const struct {
    std::string_view characters;
    const char* why;
} kCovered[] = {
    {"0123456789", "numbers"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "capitals: axes, labels"},
    {"abcdefghijklmnopqrstuvwxyz", "lower case: legends, u and v"},
    {".-+e", "numbers with an exponent"},
    {"\u00D7\u00B0\u03BA", "sizes, angles, curvature"},
    {"()/:,=%|", "legends and colour bars"},
    {"\u03B1\u03B2\u2212", "the angles' names, a minus sign"},
    {"!\"#$&'*;<>?@[\\]^_`{}~", "the rest of printable ASCII"},
};

TEST(BitmapFont, EveryCoveredCharacterHasAGlyphOfItsOwn)
{
    const TGlyphRows box = TBitmapFont::Glyph(U'\u20AC');
    std::set<TGlyphRows> seen;
    std::set<char32_t> checked;
    for (const auto& row : kCovered) {
        for (char32_t c : Characters(row.characters)) {
            if (!checked.insert(c).second) continue; // 'e' is both a letter and an exponent
            SCOPED_TRACE(std::string(row.why) + ", U+" + std::to_string(static_cast<uint32_t>(c)));
            EXPECT_TRUE(TBitmapFont::HasGlyph(c));
            const TGlyphRows glyph = TBitmapFont::Glyph(c);
            EXPECT_NE(glyph, TGlyphRows{});
            EXPECT_NE(glyph, box);
            // The minus sign is the hyphen's glyph on purpose; every other glyph is unique.
            if (c != U'\u2212') {
                EXPECT_TRUE(seen.insert(glyph).second);
            }
        }
    }
    EXPECT_EQ(TBitmapFont::Glyph(U'\u2212'), TBitmapFont::Glyph(U'-'));
    EXPECT_TRUE(TBitmapFont::HasGlyph(U' '));
    EXPECT_EQ(TBitmapFont::Glyph(U' '), TGlyphRows{});
}

TEST(BitmapFont, GlyphsKeepToTheirRows)
{
    // Capitals and digits stand on the baseline and reach the top row; only these go below it.
    const std::u32string below = U"gjpqy,;_|\u03B2";
    std::u32string all;
    for (const auto& row : kCovered) all += Characters(row.characters);
    for (char32_t c : all) {
        SCOPED_TRACE(static_cast<uint32_t>(c));
        const TGlyphRows g = TBitmapFont::Glyph(c);
        const bool descends = g[7] != 0 || g[8] != 0;
        EXPECT_EQ(descends, below.find(c) != std::u32string::npos);
        if ((c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) {
            EXPECT_NE(g[0], 0);
            EXPECT_NE(g[6], 0);
        }
        if (c >= U'a' && c <= U'z') {
            EXPECT_NE(g[6] | g[7] | g[8], 0);
        }
    }
}

TEST(BitmapFont, UnknownCharactersDrawTheBox)
{
    const struct {
        std::string_view text;
        int boxes;
        const char* why;
    } cases[] = {
        {"\u00E4", 1, "a letter the font has no glyph for"},
        {"\u20AC", 1, "a symbol the font has no glyph for"},
        {"\n", 1, "a control character"},
        {"\x7F", 1, "DEL"},
        {"\xFF", 1, "a byte that begins no UTF-8"},
        {"\xE2\x82", 2, "a character cut short: each byte on its own"},
        {"\xC0\xAF", 2, "an overlong form"},
    };
    const TBitmap box = Drawn("\xFF", 20, 12);
    ASSERT_EQ(Ink(box).size(), 20u); // the outline of 5 x 7
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TBitmapFont().Width(c.text), c.boxes * 6 - 1);
        const TBitmap drawn = Drawn(c.text, 20, 12);
        std::vector<std::pair<int, int>> expected;
        for (int k = 0; k < c.boxes; ++k)
            for (auto [x, y] : Ink(box)) expected.emplace_back(x + 6 * k, y);
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
        EXPECT_EQ(Ink(drawn), expected);
    }
    for (char32_t c : {U'\u00E4', U'\n', U'\uFFFD'}) EXPECT_FALSE(TBitmapFont::HasGlyph(c));
}

TEST(BitmapFont, WidthCountsCharactersNotBytes)
{
    const struct {
        std::string_view text;
        int scale, width;
        const char* why;
    } cases[] = {
        {"", 1, 0, "no text"},
        {"1", 1, 5, "one glyph, no space after it"},
        {"1.5e-3", 1, 35, "six glyphs"},
        {"  ", 1, 11, "spaces count"},
        {"\u03BA\u00D7\u00B0", 1, 17, "three characters of five bytes"},
        {"ab", 2, 22, "doubled"},
        {"ab", 0, 11, "a scale below 1 is 1"},
        {"a", 1000, 5 * TBitmapFont::kMaxScale, "a scale above the largest is the largest"},
    };
    for (const auto& c : cases) EXPECT_EQ(TBitmapFont(c.scale).Width(c.text), c.width) << c.why;
    EXPECT_EQ(TBitmapFont(64).Width(std::string(10000000, 'x')), INT32_MAX) << "too wide for an int";
}

TEST(BitmapFont, InkFillsExactlyTheMeasuredBox)
{
    // H reaches both edge columns of its cell, g and | the bottom row, | and H the top row.
    for (int scale : {1, 2, 5}) {
        SCOPED_TRACE(scale);
        const TBitmapFont font(scale);
        const std::string text = "H1.5g|H";
        const TBitmap drawn = Drawn(text, 300, 120, 7, 11, scale);
        int minX = INT_MAX, maxX = -1, minY = INT_MAX, maxY = -1;
        for (auto [x, y] : Ink(drawn)) {
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        EXPECT_EQ(minX, 7);
        EXPECT_EQ(maxX, 7 + font.Width(text) - 1);
        EXPECT_EQ(minY, 11);
        EXPECT_EQ(maxY, 11 + font.Height() - 1);
        EXPECT_EQ(font.LineAdvance(), 10 * scale);
    }
}

TEST(BitmapFont, AScaledGlyphIsEachPixelAsASquare)
{
    const std::string text = "Ag\u00D7\u03BA%";
    const TBitmap one = Drawn(text, 30, 10);
    const TBitmap three = Drawn(text, 90, 30, 0, 0, 3);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x) ASSERT_EQ(Inked(three, x, y), Inked(one, x / 3, y / 3)) << x << ", " << y;
}

TEST(BitmapFont, ClippedAtEveryEdge)
{
    // Drawn on a bitmap with a margin of 200 on every side, the same text at the same place
    // relative to the inner rectangle: the clipped drawing is that rectangle of it.
    const int w = 60, h = 30, margin = 200;
    enum TShown { kWhole, kPart, kNothing };
    const struct {
        int left, top, scale;
        TShown shown;
        const char* why;
    } cases[] = {
        {3, 3, 1, kWhole, "inside"},
        {25, 3, 1, kPart, "the right edge cuts the last glyphs"},
        {-3, 5, 1, kPart, "the left edge cuts the first glyph's columns"},
        {-14, 5, 1, kPart, "the first two glyphs wholly to the left"},
        {2, -4, 1, kPart, "the top edge cuts rows"},
        {2, 25, 1, kPart, "the bottom edge cuts rows"},
        {-7, -8, 5, kPart, "a scaled text over all four edges"},
        {-41, 5, 1, kNothing, "wholly to the left"},
        {w, 5, 1, kNothing, "wholly to the right"},
        {2, -9, 1, kNothing, "wholly above"},
        {2, h, 1, kNothing, "wholly below"},
    };
    const std::string text = "Hg1\u00D7|Wy";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const TBitmap clipped = Drawn(text, w, h, c.left, c.top, c.scale);
        const TBitmap whole = Drawn(text, w + 2 * margin, h + 2 * margin, c.left + margin, c.top + margin, c.scale);
        size_t inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(Inked(clipped, x, y), Inked(whole, x + margin, y + margin)) << x << ", " << y;
                inside += Inked(clipped, x, y);
            }
        const size_t all = Ink(whole).size();
        EXPECT_EQ(c.shown, inside == all ? kWhole : inside == 0 ? kNothing : kPart);
    }
}

TEST(BitmapFont, FarOutsideOrOnNoBitmapDrawsNothing)
{
    const TBitmap blank = Canvas(16, 16);
    for (auto [left, top] : {std::pair(INT_MIN, 0), std::pair(INT_MAX, 0), std::pair(0, INT_MIN), std::pair(0, INT_MAX),
                             std::pair(INT_MAX - 3, INT_MAX - 3), std::pair(INT_MIN + 1, INT_MIN + 1)}) {
        const TBitmap drawn = Drawn("WWWW", 16, 16, left, top, TBitmapFont::kMaxScale);
        EXPECT_EQ(Hash(drawn), Hash(blank)) << left << ", " << top;
    }
    TBitmap empty;
    TBitmapFont().Draw(empty, 0, 0, "W", kInk);
    EXPECT_EQ(empty.Width(), 0);
}

TEST(BitmapFont, ColourGoesInAsBlueGreenRedAndOnlyOnTheGlyph)
{
    // One pixel wide: rows are padded to 4 bytes, and the pad stays as it was.
    TBitmap bitmap = Canvas(1, 9, 0);
    TBitmapFont().Draw(bitmap, -2, 0, "|", TColour{1, 2, 3});
    for (int y = 0; y < 9; ++y) {
        const uint8_t* p = bitmap.ScanLine(y);
        EXPECT_EQ(p[0], 3);
        EXPECT_EQ(p[1], 2);
        EXPECT_EQ(p[2], 1);
        EXPECT_EQ(p[3], 0);
    }
    // The space between two glyphs and a glyph's blank pixels keep the background.
    const TBitmap drawn = Drawn("HH", 11, 9);
    for (int y = 0; y < 9; ++y) EXPECT_FALSE(Inked(drawn, 5, y));
    EXPECT_FALSE(Inked(drawn, 1, 0));
    EXPECT_EQ(drawn.ScanLine(0)[3 * 1], 255);
}

TEST(BitmapFont, OneLineAsOnEveryBuild)
{
    const std::string line = "\u03BA = 1.5e-3 \u00D7 45\u00B0 (u/v: 12%), |Z| + \u03B1 \u2212 \u03B2";
    const TBitmapFont font;
    ASSERT_EQ(font.Width(line), 6 * 40 - 1);
    const TBitmap one = Drawn(line, font.Width(line) + 4, font.Height() + 4, 2, 2);
    const TBitmap two = Drawn(line, 2 * font.Width(line) + 4, 2 * font.Height() + 4, 2, 2, 2);
    EXPECT_EQ(Hash(one), 4470000755617137510u);
    EXPECT_EQ(Hash(two), 2827336878877604353u);
}

} // namespace
