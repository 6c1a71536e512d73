// One patch's wireframe: the window fit, the sampling and the 42 isolines.
#include "test_support.h"

#include "ControlPanel/Surface.h"
#include "grid_parameters.h"

namespace {

// Draws one patch into a 500 by 505 image and checks the window fit, the parameters that reach
// PatchPoint and the pixels left in the bitmap. DrawPatch works on the global Draw3D, so the
// fixture points it at its own view, with a white image and a reset control net, before each test.
// The destructor clears the pointer again, since the view goes with the fixture.
class Wireframe : public ::testing::Test {
protected:
    Wireframe()
    {
        view.PrepareImage(500, 505);
        view.ClearImage(255, 255, 255);
        view.X1 = -3;
        view.X2 = 3;
        view.Y1 = -2;
        // 99 does not fit the image; DrawPatch replaces it with -2 + 6 * 505 / 500 = 4.06.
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

// The loop's own rule, 0.05 added in extended precision and stored, while within 1 + 0.05.
TEST(GridParameters, AreWhatTheSamplingLoopForms)
{
    std::vector<double> formed;
    // The twenty-second sum also comes to about 1.05, the bound itself, so the rounding of each
    // step decides where the list ends.
    for (double p = 0; p <= 1 + Extended{0.05}; p = StoreDouble(Extended{p} + 0.05)) formed.push_back(p);
    EXPECT_EQ(formed, std::vector<double>(std::begin(kGridParameters), std::end(kGridParameters)));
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
        const double u = static_cast<double>(Extended{Real48(kGridParameters[constantU ? line : index])});
        const double v = static_cast<double>(Extended{Real48(kGridParameters[constantU ? index : line])});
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
    // Hashed before the image is cleared for the second picture.
    const uint64_t drawn = PictureHash(view.Image->Bitmap());
    view.ClearImage(255, 255, 255);
    for (int family = 0; family < 2; ++family)
        for (int line = 0; line < 21; ++line) {
            for (int k = 0; k < 21; ++k) {
                const double u = kGridParameters[family == 0 ? line : k], v = kGridParameters[family == 0 ? k : line];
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
    // White and red only: one blue pixel left over would make a third entry.
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second.at(Rgb(200, 0, 0)), first.at(Rgb(0, 0, 200)));
}

TEST_F(Wireframe, WindowWithEqualBoundsFaultsBeforeDrawing)
{
    // A width of zero makes the scale a division by zero, before PatchPoint is reached.
    view.X2 = view.X1;
    PointRecorder recorder(*Draw3D);
    EXPECT_THROW(DrawPatch(30, 20, 0, 0, 200), EMathError);
    EXPECT_TRUE(recorder.Points().empty());
    EXPECT_EQ(ColourCounts(view.Image->Bitmap()).size(), 1u);
}

} // namespace
