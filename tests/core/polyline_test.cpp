// Projected segments and polylines.
#include "test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each test starts from a fresh white view and compares hashes of the whole picture, so two
// drawings match only when every pixel does.
class Polylines : public ::testing::Test {
protected:
    Polylines()
    {
        view.PrepareImage(500, 505);
        view.ClearImage(255, 255, 255);
        // The window spans 6 by 6.06 units, the same ratio as 500 by 505 pixels, so a unit has one
        // length across and up.
        view.SetWindow(-3, 3, -2, 4.06);
        view.SetAxonometry(30, 20);
    }
    uint64_t Hash() { return PictureHash(view.Image->Bitmap()); }
    TDraw3D view;
};

TEST_F(Polylines, FewerThanTwoPointsDrawNothing)
{
    // Two distinct points are set, so a segment drawn in spite of the count would change the hash.
    view.LinePoints[0] = {0, 0, 0};
    view.LinePoints[1] = {1, 1, 1};
    const uint64_t blank = Hash();
    view.Polyline3D(view.LinePoints, 0, 200, 0, 0);
    view.Polyline3D(view.LinePoints, 1, 200, 0, 0);
    EXPECT_EQ(Hash(), blank);
}

TEST_F(Polylines, AreTheirSegmentsDrawnOneByOne)
{
    for (int k = 0; k < 21; ++k) view.LinePoints[k] = {k * 0.1 - 1, std::sin(k * 0.3), k * 0.05};
    view.Polyline3D(view.LinePoints, 21, 0, 0, 200);
    const uint64_t polyline = Hash();
    // Without this the segments would be painted over the polyline, and a missing one would go
    // unnoticed.
    view.ClearImage(255, 255, 255);
    for (int k = 0; k < 20; ++k) view.Segment3D(view.LinePoints[k], view.LinePoints[k + 1], 0, 0, 200);
    EXPECT_EQ(Hash(), polyline);
}

// No clipping: a point outside the image takes both its segments with it.
TEST_F(Polylines, APointOutsideTheImageLosesExactlyItsTwoSegments)
{
    for (int k = 0; k < 5; ++k) view.LinePoints[k] = {k * 0.3 - 0.6, 0, k * 0.2};
    // At height 50 the point lies far above the window's top of 4.06. Segments 1-2 and 2-3 are
    // lost, so only 0-1 and 3-4 are drawn for comparison.
    view.LinePoints[2] = {0, 0, 50};
    view.Polyline3D(view.LinePoints, 5, 0, 0, 200);
    const uint64_t withGap = Hash();
    view.ClearImage(255, 255, 255);
    view.Segment3D(view.LinePoints[0], view.LinePoints[1], 0, 0, 200);
    view.Segment3D(view.LinePoints[3], view.LinePoints[4], 0, 0, 200);
    EXPECT_EQ(Hash(), withGap);
}

// What a drawing shows its observer, in order: polylines started and segments mapped.
struct TSegmentLog : TDrawObserver {
    std::vector<std::string> Events;
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override
    {
        Events.push_back("polyline " + std::to_string(Count) + " " + std::to_string(R + G + B));
    }
    void SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, bool Drawn, uint8_t, uint8_t, uint8_t) override
    {
        std::string e = Drawn ? "drawn" : "left out";
        // Comparing sign, exponent and significand tells apart places that would round to the same
        // pixel or print as the same decimal.
        for (const Extended v : {From.X, From.Y, To.X, To.Y}) { // every bit of the places
            const ExtendedImage m = ImageOf(v);
            e += " " + std::to_string(m.negative) + ":" + std::to_string(m.biasedExponent) + ":" + std::to_string(m.significand);
        }
        Events.push_back(e);
    }
};

// A polyline drawn again from the points it mapped: the same pixels, the same segments shown to
// the observer (one left out, its end beyond the image), and each point where the view maps it.
TEST_F(Polylines, DrawnAgainFromItsMappedPointsIsTheSame)
{
    for (int k = 0; k < 7; ++k) view.LinePoints[k] = {k * 0.4 - 1.2, std::cos(k * 0.9), k * 0.1};
    // Point 5 is an end of segments 4-5 and 5-6, so two of the six segments are left out.
    view.LinePoints[5] = {0, 0, 40};
    TSegmentLog first, again;
    TMappedPoint mapped[7];
    view.SetObserver(&first);
    view.Polyline3D(view.LinePoints, 7, 0, 0, 200, mapped);
    const uint64_t picture = Hash();
    // This includes point 5: its mapped pixel must be right even though it lies outside the image.
    for (int k = 0; k < 7; ++k) {
        const TPoint2D p = view.Project(view.LinePoints[k]);
        EXPECT_EQ(mapped[k].Pixel.X, view.ScreenX(p.X)) << k;
        EXPECT_EQ(mapped[k].Pixel.Y, view.ScreenY(p.Y)) << k;
    }
    // The second drawing gets an empty image and its own log, so neither comparison can pass on
    // leftovers of the first.
    view.ClearImage(255, 255, 255);
    view.SetObserver(&again);
    view.PolylineMapped(mapped, 7, 0, 0, 200);
    view.SetObserver(nullptr);
    EXPECT_EQ(Hash(), picture);
    EXPECT_EQ(again.Events, first.Events);
    EXPECT_EQ(std::count_if(first.Events.begin(), first.Events.end(), [](const std::string& e) { return e.rfind("left", 0) == 0; }), 2);
}

TEST_F(Polylines, TheZAxisIsAVerticalLineUpFromTheOrigin)
{
    view.Segment3D({0, 0, 0}, {0, 0, 1}, 200, 0, 0);
    const TPoint2D top = view.Project({0, 0, 1});
    const int column = view.ScreenX(0), bottom = view.ScreenY(0), upper = view.ScreenY(top.Y);
    ASSERT_LT(upper, bottom);
    const std::map<Rgb, int> colours = ColourCounts(view.Image->Bitmap());
    // Both end pixels count, hence the + 1. With the total fixed, finding every row red in this
    // column below proves that no red pixel lies elsewhere.
    EXPECT_EQ(colours.at(Rgb(200, 0, 0)), bottom - upper + 1);
    // A pixel takes three bytes in the order blue, green, red, so offset 2 is its red.
    for (int row = upper; row <= bottom; ++row) EXPECT_EQ(view.Image->Bitmap().ScanLine(row)[3 * column + 2], 200);
}

} // namespace
