// Projected segments and polylines.
#include "test_support.h"

namespace {

// The fixture gives the window the same scale both ways: 6 units over 500 columns and 6.06 units
// over 505 rows are both 0.012 units a pixel.
class Polylines : public ::testing::Test {
protected:
    Polylines()
    {
        view.PrepareImage(500, 505);
        view.ClearImage(255, 255, 255);
        view.SetWindow(-3, 3, -2, 4.06);
        view.SetAxonometry(30, 20);
    }
    uint64_t Hash() { return PictureHash(view.Image->Bitmap()); }
    TDraw3D view;
};

TEST_F(Polylines, FewerThanTwoPointsDrawNothing)
{
    view.LinePoints[0] = {0, 0, 0};
    view.LinePoints[1] = {1, 1, 1};
    // The hash of the cleared image is the baseline. The first two points differ, so a segment
    // drawn between them would change it.
    const uint64_t blank = Hash();
    view.Polyline3D(view.LinePoints, 0, 200, 0, 0);
    view.Polyline3D(view.LinePoints, 1, 200, 0, 0);
    EXPECT_EQ(Hash(), blank);
}

TEST_F(Polylines, AreTheirSegmentsDrawnOneByOne)
{
    // 21 points make 20 segments, which is why the second loop stops at k = 19 and reads point k +
    // 1.
    for (int k = 0; k < 21; ++k) view.LinePoints[k] = {k * 0.1 - 1, std::sin(k * 0.3), k * 0.05};
    view.Polyline3D(view.LinePoints, 21, 0, 0, 200);
    const uint64_t polyline = Hash();
    view.ClearImage(255, 255, 255);
    for (int k = 0; k < 20; ++k) view.Segment3D(view.LinePoints[k], view.LinePoints[k + 1], 0, 0, 200);
    EXPECT_EQ(Hash(), polyline);
}

// No clipping: a point outside the image takes both its segments with it.
TEST_F(Polylines, APointOutsideTheImageLosesExactlyItsTwoSegments)
{
    for (int k = 0; k < 5; ++k) view.LinePoints[k] = {k * 0.3 - 0.6, 0, k * 0.2};
    // At z = 50 the point projects far above the window's top of 4.06. It ends segments 1-2 and
    // 2-3, so only 0-1 and 3-4 remain.
    view.LinePoints[2] = {0, 0, 50};
    view.Polyline3D(view.LinePoints, 5, 0, 0, 200);
    const uint64_t withGap = Hash();
    view.ClearImage(255, 255, 255);
    view.Segment3D(view.LinePoints[0], view.LinePoints[1], 0, 0, 200);
    view.Segment3D(view.LinePoints[3], view.LinePoints[4], 0, 0, 200);
    EXPECT_EQ(Hash(), withGap);
}

TEST_F(Polylines, TheZAxisIsAVerticalLineUpFromTheOrigin)
{
    view.Segment3D({0, 0, 0}, {0, 0, 1}, 200, 0, 0);
    const TPoint2D top = view.Project({0, 0, 1});
    const int column = view.ScreenX(0), bottom = view.ScreenY(0), upper = view.ScreenY(top.Y);
    ASSERT_LT(upper, bottom);
    const std::map<Rgb, int> colours = ColourCounts(view.Image->Bitmap());
    // Both end rows belong to the line, hence the + 1. The count rules out red pixels elsewhere,
    // and the loop then finds one in each row of the column.
    EXPECT_EQ(colours.at(Rgb(200, 0, 0)), bottom - upper + 1);
    for (int row = upper; row <= bottom; ++row) EXPECT_EQ(view.Image->Bitmap().ScanLine(row)[3 * column + 2], 200);
}

} // namespace
