/*
 * Turns glyphs drawn as text into rows of bits while the program compiles, then measures UTF-8
 * text and paints it into a 24-bit bitmap with them. RowsOf and MakeGlyphTable check kGlyphArt and
 * convert it into kGlyphs, so broken art or a wrong order stops the build and no setup is needed
 * at run time. A character reaches its rows through the binary search in GlyphIndex, and one that
 * is not found gets kUnknownGlyph. Width and Draw walk through the text by the same rule, one cell
 * per well-formed character or stray byte, so the measured and the painted extent agree.
 */
#include "platform/bitmap_font.h"

#include "platform/utf8.h"

#include <algorithm>
#include <climits>

namespace {

// A glyph as drawn: its character and its rows from the top, one text of 5 per row ('#' ink,
// '.' blank), rows left out at the bottom blank.
struct TGlyphArt {
    // The search key: its place in the array must fit the increasing order that GlyphIndex relies
    // on.
    char32_t code;
    // Adjacent literals join into one string, so a row is known only by its position: characters
    // 0-4 are row 0, 5-9 row 1, and so on. The space has an empty string and thus no ink at all.
    const char* art;
};

// The glyphs in the order of their characters (checked below), from the space to U+2212.
constexpr TGlyphArt kGlyphArt[] = {
    {U' ', ""},
    {U'!',
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "....."
     "..#.."},
    {U'"',
     ".#.#."
     ".#.#."
     ".#.#."},
    {U'#',
     ".#.#."
     ".#.#."
     "#####"
     ".#.#."
     "#####"
     ".#.#."
     ".#.#."},
    {U'$',
     "..#.."
     ".####"
     "#.#.."
     ".###."
     "..#.#"
     "####."
     "..#.."},
    {U'%',
     "##..."
     "##..#"
     "...#."
     "..#.."
     ".#..."
     "#..##"
     "...##"},
    {U'&',
     ".##.."
     "#..#."
     "#.#.."
     ".#..."
     "#.#.#"
     "#..#."
     ".##.#"},
    {U'\'',
     "..#.."
     "..#.."
     ".#..."},
    {U'(',
     "...#."
     "..#.."
     ".#..."
     ".#..."
     ".#..."
     "..#.."
     "...#."},
    {U')',
     ".#..."
     "..#.."
     "...#."
     "...#."
     "...#."
     "..#.."
     ".#..."},
    {U'*',
     "....."
     "..#.."
     "#.#.#"
     ".###."
     "#.#.#"
     "..#.."},
    {U'+',
     "....."
     "..#.."
     "..#.."
     "#####"
     "..#.."
     "..#.."},
    {U',',
     "....."
     "....."
     "....."
     "....."
     "....."
     ".##.."
     ".##.."
     "..#.."
     ".#..."},
    {U'-',
     "....."
     "....."
     "....."
     "#####"},
    {U'.',
     "....."
     "....."
     "....."
     "....."
     "....."
     ".##.."
     ".##.."},
    {U'/',
     "....."
     "....#"
     "...#."
     "..#.."
     ".#..."
     "#...."},
    {U'0',
     ".###."
     "#...#"
     "#..##"
     "#.#.#"
     "##..#"
     "#...#"
     ".###."},
    {U'1',
     "..#.."
     ".##.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     ".###."},
    {U'2',
     ".###."
     "#...#"
     "....#"
     "...#."
     "..#.."
     ".#..."
     "#####"},
    {U'3',
     "#####"
     "...#."
     "..#.."
     "...#."
     "....#"
     "#...#"
     ".###."},
    {U'4',
     "...#."
     "..##."
     ".#.#."
     "#..#."
     "#####"
     "...#."
     "...#."},
    {U'5',
     "#####"
     "#...."
     "####."
     "....#"
     "....#"
     "#...#"
     ".###."},
    {U'6',
     "..##."
     ".#..."
     "#...."
     "####."
     "#...#"
     "#...#"
     ".###."},
    {U'7',
     "#####"
     "....#"
     "...#."
     "..#.."
     ".#..."
     ".#..."
     ".#..."},
    {U'8',
     ".###."
     "#...#"
     "#...#"
     ".###."
     "#...#"
     "#...#"
     ".###."},
    {U'9',
     ".###."
     "#...#"
     "#...#"
     ".####"
     "....#"
     "...#."
     ".##.."},
    {U':',
     "....."
     ".##.."
     ".##.."
     "....."
     ".##.."
     ".##.."},
    {U';',
     "....."
     ".##.."
     ".##.."
     "....."
     ".##.."
     ".##.."
     "..#.."
     ".#..."},
    {U'<',
     "...#."
     "..#.."
     ".#..."
     "#...."
     ".#..."
     "..#.."
     "...#."},
    {U'=',
     "....."
     "....."
     "#####"
     "....."
     "#####"},
    {U'>',
     ".#..."
     "..#.."
     "...#."
     "....#"
     "...#."
     "..#.."
     ".#..."},
    {U'?',
     ".###."
     "#...#"
     "....#"
     "...#."
     "..#.."
     "....."
     "..#.."},
    {U'@',
     ".###."
     "#...#"
     "....#"
     ".##.#"
     "#.#.#"
     "#.#.#"
     ".###."},
    {U'A',
     ".###."
     "#...#"
     "#...#"
     "#####"
     "#...#"
     "#...#"
     "#...#"},
    {U'B',
     "####."
     "#...#"
     "#...#"
     "####."
     "#...#"
     "#...#"
     "####."},
    {U'C',
     ".###."
     "#...#"
     "#...."
     "#...."
     "#...."
     "#...#"
     ".###."},
    {U'D',
     "###.."
     "#..#."
     "#...#"
     "#...#"
     "#...#"
     "#..#."
     "###.."},
    {U'E',
     "#####"
     "#...."
     "#...."
     "####."
     "#...."
     "#...."
     "#####"},
    {U'F',
     "#####"
     "#...."
     "#...."
     "####."
     "#...."
     "#...."
     "#...."},
    {U'G',
     ".###."
     "#...#"
     "#...."
     "#.###"
     "#...#"
     "#...#"
     ".####"},
    {U'H',
     "#...#"
     "#...#"
     "#...#"
     "#####"
     "#...#"
     "#...#"
     "#...#"},
    {U'I',
     ".###."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     ".###."},
    {U'J',
     "..###"
     "...#."
     "...#."
     "...#."
     "...#."
     "#..#."
     ".##.."},
    {U'K',
     "#...#"
     "#..#."
     "#.#.."
     "##..."
     "#.#.."
     "#..#."
     "#...#"},
    {U'L',
     "#...."
     "#...."
     "#...."
     "#...."
     "#...."
     "#...."
     "#####"},
    {U'M',
     "#...#"
     "##.##"
     "#.#.#"
     "#.#.#"
     "#...#"
     "#...#"
     "#...#"},
    {U'N',
     "#...#"
     "#...#"
     "##..#"
     "#.#.#"
     "#..##"
     "#...#"
     "#...#"},
    {U'O',
     ".###."
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     ".###."},
    {U'P',
     "####."
     "#...#"
     "#...#"
     "####."
     "#...."
     "#...."
     "#...."},
    {U'Q',
     ".###."
     "#...#"
     "#...#"
     "#...#"
     "#.#.#"
     "#..#."
     ".##.#"},
    {U'R',
     "####."
     "#...#"
     "#...#"
     "####."
     "#.#.."
     "#..#."
     "#...#"},
    {U'S',
     ".####"
     "#...."
     "#...."
     ".###."
     "....#"
     "....#"
     "####."},
    {U'T',
     "#####"
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."},
    {U'U',
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     ".###."},
    {U'V',
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     ".#.#."
     "..#.."},
    {U'W',
     "#...#"
     "#...#"
     "#...#"
     "#.#.#"
     "#.#.#"
     "#.#.#"
     ".#.#."},
    {U'X',
     "#...#"
     "#...#"
     ".#.#."
     "..#.."
     ".#.#."
     "#...#"
     "#...#"},
    {U'Y',
     "#...#"
     "#...#"
     "#...#"
     ".#.#."
     "..#.."
     "..#.."
     "..#.."},
    {U'Z',
     "#####"
     "....#"
     "...#."
     "..#.."
     ".#..."
     "#...."
     "#####"},
    {U'[',
     ".###."
     ".#..."
     ".#..."
     ".#..."
     ".#..."
     ".#..."
     ".###."},
    {U'\\',
     "....."
     "#...."
     ".#..."
     "..#.."
     "...#."
     "....#"},
    {U']',
     ".###."
     "...#."
     "...#."
     "...#."
     "...#."
     "...#."
     ".###."},
    {U'^',
     "..#.."
     ".#.#."
     "#...#"},
    {U'_',
     "....."
     "....."
     "....."
     "....."
     "....."
     "....."
     "....."
     "#####"},
    {U'`',
     ".#..."
     "..#.."
     "...#."},
    {U'a',
     "....."
     "....."
     ".###."
     "....#"
     ".####"
     "#...#"
     ".####"},
    {U'b',
     "#...."
     "#...."
     "#.##."
     "##..#"
     "#...#"
     "#...#"
     "####."},
    {U'c',
     "....."
     "....."
     ".###."
     "#...."
     "#...."
     "#...#"
     ".###."},
    {U'd',
     "....#"
     "....#"
     ".##.#"
     "#..##"
     "#...#"
     "#...#"
     ".####"},
    {U'e',
     "....."
     "....."
     ".###."
     "#...#"
     "#####"
     "#...."
     ".###."},
    {U'f',
     "..##."
     ".#..#"
     ".#..."
     "###.."
     ".#..."
     ".#..."
     ".#..."},
    {U'g',
     "....."
     "....."
     ".####"
     "#...#"
     "#...#"
     "#...#"
     ".####"
     "....#"
     ".###."},
    {U'h',
     "#...."
     "#...."
     "#.##."
     "##..#"
     "#...#"
     "#...#"
     "#...#"},
    {U'i',
     "..#.."
     "....."
     ".##.."
     "..#.."
     "..#.."
     "..#.."
     ".###."},
    {U'j',
     "...#."
     "....."
     "..##."
     "...#."
     "...#."
     "...#."
     "...#."
     "#..#."
     ".##.."},
    {U'k',
     "#...."
     "#...."
     "#..#."
     "#.#.."
     "##..."
     "#.#.."
     "#..#."},
    {U'l',
     ".##.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     ".###."},
    {U'm',
     "....."
     "....."
     "##.#."
     "#.#.#"
     "#.#.#"
     "#...#"
     "#...#"},
    {U'n',
     "....."
     "....."
     "#.##."
     "##..#"
     "#...#"
     "#...#"
     "#...#"},
    {U'o',
     "....."
     "....."
     ".###."
     "#...#"
     "#...#"
     "#...#"
     ".###."},
    {U'p',
     "....."
     "....."
     "####."
     "#...#"
     "#...#"
     "#...#"
     "####."
     "#...."
     "#...."},
    {U'q',
     "....."
     "....."
     ".####"
     "#...#"
     "#...#"
     "#...#"
     ".####"
     "....#"
     "....#"},
    {U'r',
     "....."
     "....."
     "#.##."
     "##..#"
     "#...."
     "#...."
     "#...."},
    {U's',
     "....."
     "....."
     ".####"
     "#...."
     ".###."
     "....#"
     "####."},
    {U't',
     ".#..."
     ".#..."
     "###.."
     ".#..."
     ".#..."
     ".#..#"
     "..##."},
    {U'u',
     "....."
     "....."
     "#...#"
     "#...#"
     "#...#"
     "#..##"
     ".##.#"},
    {U'v',
     "....."
     "....."
     "#...#"
     "#...#"
     "#...#"
     ".#.#."
     "..#.."},
    {U'w',
     "....."
     "....."
     "#...#"
     "#...#"
     "#.#.#"
     "#.#.#"
     ".#.#."},
    {U'x',
     "....."
     "....."
     "#...#"
     ".#.#."
     "..#.."
     ".#.#."
     "#...#"},
    {U'y',
     "....."
     "....."
     "#...#"
     "#...#"
     "#...#"
     "#...#"
     ".####"
     "....#"
     ".###."},
    {U'z',
     "....."
     "....."
     "#####"
     "...#."
     "..#.."
     ".#..."
     "#####"},
    {U'{',
     "...##"
     "..#.."
     "..#.."
     ".#..."
     "..#.."
     "..#.."
     "...##"},
    {U'|',
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."
     "..#.."},
    {U'}',
     "##..."
     "..#.."
     "..#.."
     "...#."
     "..#.."
     "..#.."
     "##..."},
    {U'~',
     "....."
     "....."
     ".#..."
     "#.#.#"
     "...#."},
    {U'\u00B0', // degree sign
     ".##.."
     "#..#."
     "#..#."
     ".##.."},
    {U'\u00D7', // multiplication sign
     "....."
     "#...#"
     ".#.#."
     "..#.."
     ".#.#."
     "#...#"},
    {U'\u03B1', // alpha
     "....."
     "....."
     ".##.#"
     "#..#."
     "#..#."
     "#..#."
     ".##.#"},
    {U'\u03B2', // beta
     ".##.."
     "#..#."
     "#..#."
     "###.."
     "#..#."
     "#..#."
     "###.."
     "#...."
     "#...."},
    {U'\u03BA', // kappa
     "....."
     "....."
     "#..#."
     "#.#.."
     "##..."
     "#.#.."
     "#..#."},
    {U'\u2212', // minus sign
     "....."
     "....."
     "....."
     "#####"},
};

// The box that stands for a character without a glyph: the capitals' cell outlined.
constexpr TGlyphRows kUnknownGlyph{0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F, 0, 0};

// Returns the rows of a glyph's art; fails the build where the art is not whole rows of 5 of
// '#' and '.', at most TBitmapFont::kGlyphRows of them.
consteval TGlyphRows RowsOf(const char* art)
{
    // Starts with all bits clear, which is what makes the rows left out at the bottom of the art
    // blank.
    TGlyphRows rows{};
    int n = 0;
    while (art[n] != '\0') ++n;
    // Must come before the loop below: with at most 45 characters, i / 5 stays within rows 0-8 of
    // the array. The throw does not raise an exception at run time; reaching it while compiling
    // makes the call no constant expression, which is an error.
    if (n % TBitmapFont::kGlyphColumns != 0 || n > TBitmapFont::kGlyphColumns * TBitmapFont::kGlyphRows)
        throw "a glyph's art is not whole rows of 5 within the cell";
    for (int i = 0; i < n; ++i) {
        if (art[i] != '#' && art[i] != '.') throw "a glyph's art has a character other than '#' and '.'";
        // % binds tighter than >>, so the shift is by the column. In the art of '"', row 2 is
        // ".#.#.": i = 11 gives column 1 and 0x08, i = 13 gives column 3 and 0x02, together 0x0A.
        // Draw tests the bits with the same mask, so the two must change together.
        if (art[i] == '#') rows[i / 5] |= static_cast<uint8_t>(0x10 >> i % 5);
    }
    return rows;
}

// Signed, so that it goes with the int indices used here, where -1 means no glyph.
constexpr int kGlyphCount = static_cast<int>(std::size(kGlyphArt));

// Two parallel arrays: codes[i] and rows[i] belong to the same glyph. Keeping the codes together
// lets the binary search run over plain characters without touching the rows.
struct TGlyphTable {
    char32_t codes[kGlyphCount];
    TGlyphRows rows[kGlyphCount];
};

// Returns the table of glyphs as searched: the art turned into rows, checked to be in strictly
// increasing order of character.
consteval TGlyphTable MakeGlyphTable()
{
    TGlyphTable table{};
    for (int i = 0; i < kGlyphCount; ++i) {
        // Equal codes fail as well as falling ones, since the search would find just the first of
        // two equal entries. A glyph for U+00E9, for example, has to stand between U+00D7 and
        // U+03B1.
        if (i > 0 && kGlyphArt[i].code <= kGlyphArt[i - 1].code) throw "the glyphs are not in increasing order";
        table.codes[i] = kGlyphArt[i].code;
        table.rows[i] = RowsOf(kGlyphArt[i].art);
    }
    return table;
}

// Being constexpr, the table is complete before any code runs, so a font may also be used while
// other static objects are being initialised.
constexpr TGlyphTable kGlyphs = MakeGlyphTable();

// Returns the index of c's glyph in kGlyphs, or -1.
int GlyphIndex(char32_t c)
{
    const char32_t* end = kGlyphs.codes + kGlyphCount;
    // Finds the first code that is not less than c, which need not be c itself: for U+007F it
    // stops at U+00B0, and the comparison below turns that into -1. For 'A' it stops at index 33,
    // as the codes run without a gap from the space (0x20) to 'A' (0x41).
    const char32_t* at = std::lower_bound(kGlyphs.codes, end, c);
    // The test against end has to come first: for a character above U+2212, at equals end and
    // there is no element to read.
    return at != end && *at == c ? static_cast<int>(at - kGlyphs.codes) : -1;
}

// Returns how many glyphs text draws: one per well-formed character, one per other byte.
int64_t GlyphCount(std::string_view text)
{
    int64_t count = 0;
    // The loop header counts glyphs while the body moves i by bytes. The bytes 35 C2 B0 FF ('5',
    // the degree sign, a stray byte) take i through 0, 1, 3 and 4 and give a count of 3.
    for (size_t i = 0; i < text.size(); ++count) {
        const size_t n = Utf8CharacterLength(text, i);
        // A length of 0 marks a byte that begins no well-formed character; stepping over it by 1
        // is what keeps the loop from standing still.
        i += n == 0 ? 1 : n;
    }
    return count;
}

} // namespace

// With the scale held to 1-64, a cell advances between 6 and 384 pixels, so Draw's x grows with
// each glyph and Height and LineAdvance stay small.
TBitmapFont::TBitmapFont(int scale) : scale_(std::clamp(scale, 1, kMaxScale)) {}

int TBitmapFont::Width(std::string_view text) const
{
    const int64_t count = GlyphCount(text);
    // Without this, the formula below would give -scale_ for empty text.
    if (count == 0) return 0;
    // The last glyph's blank column is not counted: 3 glyphs at scale 2 give (3 * 6 - 1) * 2 = 34,
    // not 36. The product is formed in 64 bits so that long text does not overflow before the
    // limit is applied.
    const int64_t width = (count * kAdvance - 1) * scale_;
    // The limit has to be applied before the narrowing cast, which would otherwise cut off high
    // bits of a larger width.
    return static_cast<int>(std::min<int64_t>(width, INT32_MAX));
}

// Goes glyph by glyph, then row by row and column by column, and fills one square of scale_ x
// scale_ pixels for each set bit. Each square is cut to the bitmap before any byte is written, so
// left and top may be negative or lie far outside.
void TBitmapFont::Draw(TBitmap& target, int left, int top, std::string_view text, TColour colour) const
{
    // SetWidth and SetHeight store a negative size as given, while the pixel buffer treats it as
    // 0; this takes the same view.
    const int64_t width = std::max(target.Width(), 0), height = std::max(target.Height(), 0);
    if (width == 0 || height == 0 || text.empty()) return;
    // 64 bits wide, as left near the top of the int range plus a few advances would overflow an
    // int.
    int64_t x = left;
    // Ends at the first cell that begins at or beyond the right edge, since the later ones lie
    // further right. The advance stands in the header so that the continue below moves x too.
    for (size_t i = 0; i < text.size() && x < width; x += int64_t{kAdvance} * scale_) {
        const size_t n = Utf8CharacterLength(text, i);
        // The character is decoded only when its length is not 0, that is, when there is a
        // well-formed one at i.
        const TGlyphRows rows = n == 0 ? kUnknownGlyph : Glyph(Utf8Character(text, i));
        // Has to happen before the continue below; otherwise a glyph left of the bitmap would be
        // taken again for the next cell.
        i += n == 0 ? 1 : n;
        // Skips a cell whose five columns end at or before the left edge. With left = -12 at scale
        // 2, the first glyph ends at -2 and is skipped, and the next starts at 0. This only saves
        // work: the cuts below would leave such a glyph no pixels.
        if (x + int64_t{kGlyphColumns} * scale_ <= 0) continue;
        for (int r = 0; r < kGlyphRows; ++r) {
            // y0 to y1, the end excluded, are the bitmap lines this glyph row covers. With top =
            // -3 at scale 2, row 0 gives 0 to -1, so nothing is drawn, and row 1 gives 0 to 1, its
            // lower line alone. Widening r makes the whole sum 64-bit.
            const int64_t y0 = std::max<int64_t>(top + int64_t{r} * scale_, 0);
            const int64_t y1 = std::min<int64_t>(top + int64_t{r + 1} * scale_, height);
            for (int c = 0; c < kGlyphColumns; ++c) {
                // Blank pixels are passed over, so the picture behind the text shows through.
                if ((rows[r] & (0x10 >> c)) == 0) continue;
                // The same cut for the columns: with x = -3 at scale 2, column 1 covers -1 and 0,
                // and only pixel 0 is left.
                const int64_t x0 = std::max<int64_t>(x + int64_t{c} * scale_, 0);
                const int64_t x1 = std::min<int64_t>(x + int64_t{c + 1} * scale_, width);
                for (int64_t y = y0; y < y1; ++y) {
                    // The cast loses nothing, as y lies between 0 and height - 1. The address is
                    // fetched for each line because the rows are padded and do not simply follow
                    // one another.
                    uint8_t* row = target.ScanLine(static_cast<int>(y));
                    for (int64_t px = x0; px < x1; ++px) {
                        // Pixels are stored in the order B, G, R. No bounds test is needed per
                        // pixel, as x0 and x1 already lie within the line.
                        row[3 * px] = colour.B;
                        row[3 * px + 1] = colour.G;
                        row[3 * px + 2] = colour.R;
                    }
                }
            }
        }
    }
}

// Asks the table and not the rows, so the space counts as having a glyph although its rows are
// blank.
bool TBitmapFont::HasGlyph(char32_t c)
{
    return GlyphIndex(c) >= 0;
}

// Cannot tell the caller that a character is missing, as the box comes back like any other glyph;
// HasGlyph answers that.
TGlyphRows TBitmapFont::Glyph(char32_t c)
{
    const int index = GlyphIndex(c);
    return index >= 0 ? kGlyphs.rows[index] : kUnknownGlyph;
}
