// One patch's wireframe: the window fit, the sampling and the 42 isolines.
#include "test_support.h"

#include "ControlPanel/Surface.h"

namespace {

// The 21 values that the sampling loops give each parameter, written out: 0.05 added 20 times
// to 0, each sum stored as a double (the last lies just above 1).
constexpr std::array<double, kGridSize> kExpectedGrid = {
    0, 0.05, 0.1, 0.15000000000000002, 0.2, 0.25, 0.3, 0.35, 0.39999999999999997, 0.44999999999999996,
    0.49999999999999994, 0.5499999999999999, 0.6, 0.65, 0.7000000000000001, 0.7500000000000001, 0.8000000000000002,
    0.8500000000000002, 0.9000000000000002, 0.9500000000000003, 1.0000000000000002};

class Wireframe : public ::testing::Test {
protected:
    Wireframe()
    {
        view.PrepareImage(500, 505);
        view.ClearImage(255, 255, 255);
        view.X1 = -3;
        view.X2 = 3;
        view.Y1 = -2;
        view.Y2 = 99;
        Draw3D = &view;
        ResetControlNet();
    }
    ~Wireframe() override { Draw3D = nullptr; }
    TDraw3D view;
};

TEST_F(Wireframe, FitsTheWindowToTheImage)
{
    DrawPatch(30, 20, 0, 0, 200);
    EXPECT_EQ(view.Y2, 4.06);
    EXPECT_EQ(view.ScaleX, 500.0 / 6);
    EXPECT_EQ(view.ShiftX, 250);
}

TEST(GridParameters, AreTheTwentyOneValuesOfTheLoopsRule)
{
    EXPECT_EQ(GridParameters(), kExpectedGrid);
    // The next value would be the first past the bound 1 + 0.05.
    EXPECT_TRUE(WithinGrid(kExpectedGrid.back(), kGridStep));
    EXPECT_EQ(NextGridParameter(kExpectedGrid.back(), kGridStep), 1.0500000000000003);
    EXPECT_FALSE(WithinGrid(1.0500000000000003, kGridStep));
}

TEST_F(Wireframe, EvaluatesTheGridTwiceInFamilyOrder)
{
    PointRecorder recorder(*Draw3D);
    DrawPatch(30, 20, 0, 0, 200);
    const std::vector<EvaluatedPoint>& points = recorder.Points();
    ASSERT_EQ(points.size(), 882u);
    for (int n = 0; n < 882; ++n) {
        const int line = n % 441 / 21, index = n % 21;
        const bool constantU = n < 441;
        const double u = static_cast<double>(Extended{Real48(kExpectedGrid[constantU ? line : index])});
        const double v = static_cast<double>(Extended{Real48(kExpectedGrid[constantU ? index : line])});
        ASSERT_EQ(points[n].u, u) << n;
        ASSERT_EQ(points[n].v, v) << n;
    }
    EXPECT_EQ(points[20 * 21].u, 1.0); // the last value reaches PatchPoint as exactly 1
    EXPECT_EQ(points[20].v, 1.0);
}

// The same picture drawn independently: 42 polylines over the listed parameter values.
TEST_F(Wireframe, IsTheFortyTwoIsolinesOfTheGrid)
{
    DrawPatch(30, 20, 0, 0, 200);
    const uint64_t drawn = PictureHash(view.Image->Bitmap());
    view.ClearImage(255, 255, 255);
    for (int family = 0; family < 2; ++family)
        for (int line = 0; line < 21; ++line) {
            for (int k = 0; k < 21; ++k) {
                const double u = kExpectedGrid[family == 0 ? line : k], v = kExpectedGrid[family == 0 ? k : line];
                PatchPoint(view.LinePoints[k], u, v);
            }
            view.Polyline3D(view.LinePoints, 21, 0, 0, 200);
        }
    EXPECT_EQ(PictureHash(view.Image->Bitmap()), drawn);
}

TEST_F(Wireframe, ASecondCallInAnotherColourRecoloursExactlyTheSamePixels)
{
    DrawPatch(30, 20, 0, 0, 200);
    const std::map<Rgb, int> first = ColourCounts(view.Image->Bitmap());
    DrawPatch(30, 20, 0, 0, 200);
    EXPECT_EQ(ColourCounts(view.Image->Bitmap()), first);
    DrawPatch(30, 20, 200, 0, 0);
    const std::map<Rgb, int> second = ColourCounts(view.Image->Bitmap());
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.at(Rgb(200, 0, 0)), first.at(Rgb(0, 0, 200)));
}

TEST_F(Wireframe, WindowWithEqualBoundsFaultsBeforeDrawing)
{
    view.X2 = view.X1;
    PointRecorder recorder(*Draw3D);
    EXPECT_THROW(DrawPatch(30, 20, 0, 0, 200), EMathError);
    EXPECT_TRUE(recorder.Points().empty());
    EXPECT_EQ(ColourCounts(view.Image->Bitmap()).size(), 1u);
}

} // namespace
