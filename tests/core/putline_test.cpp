// The line rasteriser, against the listed pixel sets and a closed form of
// the pixel nearest to the exact line in each column (or row).
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>; // column, row
using PixelSet = std::set<Pixel>;

class Rasteriser : public ::testing::Test {
protected:
    // Columns run from 0 to 8 and rows from 0 to 6 unless a test calls Prepare again with another
    // size.
    Rasteriser() { Prepare(9, 7); }
    void Prepare(int width, int height)
    {
        view.PrepareImage(width, height);
        view.ClearImage(255, 255, 255);
    }
    // Returns the pixels that PutLine(a, b) sets, on a freshly cleared image.
    PixelSet Draw(Pixel a, Pixel b)
    {
        // Clearing here keeps the pixels of an earlier line out of the set, so Draw can be called
        // repeatedly on one view.
        view.ClearImage(255, 255, 255);
        view.PutLine({a.first, a.second}, {b.first, b.second}, 200, 0, 0);
        PixelSet set;
        const TBitmap& bitmap = view.Image->Bitmap();
        // Byte 2 of a pixel is red. It is 255 on the white ground and 200 on the line, so any
        // other value than 255 marks a drawn pixel.
        for (int r = 0; r < bitmap.Height(); ++r)
            for (int c = 0; c < bitmap.Width(); ++c)
                if (bitmap.ScanLine(r)[3 * c + 2] != 255) set.insert({c, r});
        return set;
    }
    TDraw3D view;
};

// Returns ceil(n / d) for d > 0.
int CeilDiv(int n, int d) { return n >= 0 ? (n + d - 1) / d : -(-n / d); }

// The pixels of the line from its left end: per column (or per row when
// steep) the one nearest the exact line, the one nearer the left end's
// row (column) on a tie.
PixelSet ClosedForm(Pixel a, Pixel b)
{
    // Starting at the left end makes the result independent of the argument order. A vertical line
    // is not swapped, but its set is the same from both ends.
    if (b.first < a.first) std::swap(a, b);
    const int dx = b.first - a.first, dy = b.second - a.second;
    // The sign is split off so that the division rounds a distance from the left end's row. A
    // rising line is thereby the mirror image of a falling one, ties included.
    const int span = std::abs(dy), s = dy < 0 ? -1 : 1;
    PixelSet set;
    if (span <= dx) {
        // The offset is span * k / dx rounded to nearest, with halves going down. From (0,0) to
        // (4,2), k = 1 gives ceil(0 / 8) = 0 and k = 3 gives ceil(8 / 8) = 1, so both ties stay
        // nearer the left end's row. Here dx is 0 only for a single point, where the test avoids
        // dividing by zero.
        for (int k = 0; k <= dx; ++k)
            set.insert({a.first + k, a.second + s * (dx == 0 ? 0 : CeilDiv(2 * span * k - dx, 2 * dx))});
    } else {
        // Rows and columns change roles. The divisor cannot be 0, because span is greater than dx
        // here.
        for (int k = 0; k <= span; ++k) set.insert({a.first + CeilDiv(2 * dx * k - span, 2 * span), a.second + s * k});
    }
    return set;
}

struct LineCase {
    Pixel from, to;
    std::vector<Pixel> pixels;
};

class RasteriserCases : public Rasteriser, public ::testing::WithParamInterface<LineCase> {};

TEST_P(RasteriserCases, SetTheListedPixelsInEitherDirection)
{
    const LineCase& c = GetParam();
    const PixelSet expected(c.pixels.begin(), c.pixels.end());
    // A tie is settled by the left end and not by the starting end, so both directions must give
    // the same set. Sets ignore the order of drawing.
    EXPECT_EQ(Draw(c.from, c.to), expected);
    EXPECT_EQ(Draw(c.to, c.from), expected);
}

// The listed pixels follow the line from its first end. In the last four cases one coordinate is
// 9, 7 or -1, just past the 9 x 7 image, and the empty list means that not even the part inside is
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasteriserCases,
    ::testing::Values(LineCase{{2, 3}, {2, 3}, {{2, 3}}},
                      LineCase{{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
                      LineCase{{0, 2}, {4, 0}, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}}},
                      LineCase{{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
                      LineCase{{0, 4}, {2, 0}, {{0, 4}, {0, 3}, {1, 2}, {1, 1}, {2, 0}}},
                      LineCase{{0, 0}, {5, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}}},
                      LineCase{{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
                      LineCase{{0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
                      LineCase{{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
                      LineCase{{1, 5}, {6, 5}, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},
                      // An end outside the image: nothing at all.
                      LineCase{{0, 0}, {9, 0}, {}}, LineCase{{0, 0}, {0, 7}, {}}, LineCase{{-1, 0}, {3, 3}, {}},
                      LineCase{{3, 3}, {3, -1}, {}}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, "from", c.from.first, c.from.second, "to", c.to.first, c.to.second); });

TEST_F(Rasteriser, EveryLineOfASmallImageIsTheClosedFormFromBothEnds)
{
    // 63 start pixels times 63 end pixels give 3969 lines, among them single points and each line
    // in both directions.
    for (int x1 = 0; x1 < 9; ++x1)
        for (int y1 = 0; y1 < 7; ++y1)
            for (int x2 = 0; x2 < 9; ++x2)
                for (int y2 = 0; y2 < 7; ++y2) {
                    const Pixel a{x1, y1}, b{x2, y2};
                    const PixelSet drawn = Draw(a, b);
                    ASSERT_EQ(drawn, ClosedForm(a, b)) << x1 << "," << y1 << " to " << x2 << "," << y2;
                    // This count does not rest on ClosedForm: one pixel per step along the longer
                    // side, both ends included, so (0,0) to (4,2) has 5.
                    ASSERT_EQ(drawn.size(), static_cast<size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1));
                }
}

TEST_F(Rasteriser, LongLinesMatchTheClosedForm)
{
    Prepare(500, 505);
    const std::pair<Pixel, Pixel> lines[] = {
        {{0, 0}, {499, 504}}, {{499, 0}, {0, 504}}, {{3, 400}, {497, 17}}, {{250, 338}, {251, 0}}, {{10, 10}, {499, 11}}};
    for (const auto& [a, b] : lines) {
        // ClosedForm orders the ends itself, so the same expected set serves both directions.
        EXPECT_EQ(Draw(a, b), ClosedForm(a, b));
        EXPECT_EQ(Draw(b, a), ClosedForm(a, b));
    }
}

TEST_F(Rasteriser, WritesTheColourInBGROrderAndNoOtherByte)
{
    TBitmap& bitmap = view.Image->Bitmap();
    // The fill covers whole scan lines with any padding. 0x55 is 85, which differs from 200, 10
    // and 20, so each written byte can be told from an untouched one.
    for (int r = 0; r < 7; ++r) std::fill_n(bitmap.ScanLine(r), bitmap.BytesPerLine(), 0x55);
    view.PutLine({1, 1}, {7, 4}, 200, 10, 20);
    const PixelSet line = ClosedForm({1, 1}, {7, 4});
    for (int r = 0; r < 7; ++r)
        for (int b = 0; b < bitmap.BytesPerLine(); ++b) {
            // Nine pixels take 27 bytes and the bytes after them are padding, which must keep the
            // fill. Byte 5, for example, belongs to column 1 with remainder 2, its red byte.
            const bool covered = b < 27 && line.count({b / 3, r});
            const int expected = covered ? (b % 3 == 0 ? 20 : b % 3 == 1 ? 10 : 200) : 0x55;
            ASSERT_EQ(bitmap.ScanLine(r)[b], expected) << "row " << r << ", byte " << b;
        }
}

} // namespace
