// The whole picture: two patches joined along a common boundary.
#include "test_support.h"

#include "ControlPanel/Surface.h"
#include "platform/arith.h"

#include <cstring>

namespace {

// The default picture and its 1764 points, recorded before any change to
// the speed of the evaluation; every later build must reproduce them.
constexpr uint64_t kDefaultPictureHash = 3944577294844033240ULL;
constexpr uint64_t kDefaultPointsHash = 10045798187531954113ULL;

// Comparing the bytes is stricter than ==, which would accept 0.0 for -0.0.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using JoinedPatches = PanelTest;

TEST_F(JoinedPatches, DefaultPictureHoldsOnlyWhiteBlueAndRed)
{
    DrawConnection(*Control_Panel);
    // The counts add up to 252500 = 500 * 505, so every pixel is accounted for and no fourth
    // colour can be present.
    const std::map<Rgb, int> expected{{{255, 255, 255}, 237977}, {{0, 0, 200}, 6593}, {{200, 0, 0}, 7930}};
    EXPECT_EQ(ColourCounts(Picture()), expected);
    EXPECT_DOUBLE_EQ(Draw3D->Y2, 4.06);
}

TEST_F(JoinedPatches, DefaultPictureAndPointsAreUnchanged)
{
    // The recorder has to be in place before the drawing, since it collects points while they are
    // evaluated. 1764 is 2 patches * 42 lines * 21 points.
    PointRecorder recorder(*Draw3D);
    DrawConnection(*Control_Panel);
    EXPECT_EQ(recorder.Points().size(), 1764u);
    EXPECT_EQ(PictureHash(Picture()), kDefaultPictureHash);
    EXPECT_EQ(PointsHash(recorder.Points()), kDefaultPointsHash);
}

TEST_F(JoinedPatches, CommonBoundaryIsTheSamePointsBitForBit)
{
    PointRecorder recorder(*Draw3D);
    DrawConnection(*Control_Panel);
    const std::vector<EvaluatedPoint>& points = recorder.Points();
    // Per patch: 21 lines of constant u of 21 points, then 21 of constant v.
    const size_t firstAtU1 = 20 * 21, secondAtU0 = 882;
    // The last line of constant u in the first patch starts at 20 * 21 = 420, and the second patch
    // starts after 42 * 21 = 882 points. The shared edge is thus 420 to 440 against 882 to 902.
    for (size_t k = 0; k < 21; ++k) {
        const EvaluatedPoint& a = points[firstAtU1 + k];
        const EvaluatedPoint& b = points[secondAtU0 + k];
        EXPECT_EQ(a.u, 1.0);
        EXPECT_EQ(b.u, 0.0);
        EXPECT_TRUE(SameBits(a.P.X, b.P.X) && SameBits(a.P.Y, b.P.Y) && SameBits(a.P.Z, b.P.Z)) << "point " << k;
    }
}

TEST_F(JoinedPatches, SecondPatchCornersMatchTheirValues)
{
    PointRecorder recorder(*Draw3D);
    DrawConnection(*Control_Panel);
    const EvaluatedPoint& origin = recorder.Points()[882];
    // Within a patch, 440 = 20 * 21 + 20 is the last point of the last line of constant u, the
    // corner opposite the origin.
    const EvaluatedPoint& far = recorder.Points()[882 + 440];
    // The exact points, worked out in fractions from the second net and the basis.
    EXPECT_NEAR(origin.P.X, 25.0 / 18, 1e-11);
    EXPECT_NEAR(origin.P.Y, -875.0 / 648, 1e-11);
    EXPECT_NEAR(origin.P.Z, 665.0 / 324, 1e-11);
    EXPECT_NEAR(far.P.X, 100.0 / 27, 1e-11);
    EXPECT_NEAR(far.P.Y, 625.0 / 162, 1e-11);
    EXPECT_NEAR(far.P.Z, 115.0 / 648, 1e-11);
}

TEST_F(JoinedPatches, SameInputsGiveTheSamePictureAfterAnAngleChangeAndBack)
{
    DrawConnection(*Control_Panel);
    const uint64_t first = PictureHash(Picture());
    SetInputs("-3", "3", "-2", "35", "20");
    DrawConnection(*Control_Panel);
    // This shows that the hash reacts to a change of 5 degrees; without it the equality at the end
    // would prove little.
    EXPECT_NE(PictureHash(Picture()), first);
    SetInputs("-3", "3", "-2", "30", "20");
    DrawConnection(*Control_Panel);
    // Each run shifts the global net for its second patch, so equal pictures also show that a run
    // does not start from the net the last one left behind.
    EXPECT_EQ(PictureHash(Picture()), first);
}

TEST_F(JoinedPatches, SpinEditChangeRedrawsWithTheCurrentWindowTexts)
{
    Control_Panel->EditX1->SetText("-4");
    Control_Panel->SpinEditAlfa->SetText("45");
    EXPECT_EQ(Draw3D->X1, -4.0);
    EXPECT_EQ(Alfa, 45.0);
    // The window is now 3 - (-4) = 7 wide, and Y2 follows from the bitmap's proportions: 7 * 505 /
    // 500 - 2 = 5.07. The new X1 text was therefore read during the redraw that the angle set off.
    EXPECT_NEAR(Draw3D->Y2, 7 * 505.0 / 500 - 2, 1e-12);
    EXPECT_GT(ColourCounts(Picture())[Rgb(200, 0, 0)], 0);
}

struct FaultCase {
    const char *x1, *x2, *y1, *alfa, *beta;
    const char* message;
    bool cleared; // whether the fault comes after the bitmap was cleared
};

class JoinedPatchFaults : public PanelTest, public ::testing::WithParamInterface<FaultCase> {};

// A fault ends the drawing at its step; what was done before stays done.
TEST_P(JoinedPatchFaults, EndTheDrawingAtTheFailingStep)
{
    const FaultCase& c = GetParam();
    // A complete default drawing comes first, so that the values compared after the fault are
    // those of a real picture and not of an untouched view.
    DrawConnection(*Control_Panel);
    const uint64_t before = PictureHash(Picture());
    const double scaleX = Draw3D->ScaleX;
    const TPoint2D imageX = Draw3D->AxisImageX;
    SetInputs(c.x1, c.x2, c.y1, c.alfa, c.beta);
    EXPECT_EQ(FaultOf([] { DrawConnection(*Control_Panel); }), c.message);
    const std::map<Rgb, int> colours = ColourCounts(Picture());
    // A fault after the clearing leaves a white bitmap without any lines; one before it leaves the
    // previous picture as it was.
    if (c.cleared) EXPECT_EQ(colours, (std::map<Rgb, int>{{{255, 255, 255}, 500 * 505}}));
    else EXPECT_EQ(PictureHash(Picture()), before);
    EXPECT_EQ(Draw3D->ScaleX, scaleX);
    EXPECT_EQ(Draw3D->AxisImageX.X, imageX.X);
    EXPECT_EQ(Draw3D->AxisImageX.Y, imageX.Y);
}

// 1e400 fails while the window texts are read, before the bitmap is cleared. An empty X range and
// a zero angle are read without trouble and fail only in a later division, when the bitmap is
// already white.
INSTANTIATE_TEST_SUITE_P(Cases, JoinedPatchFaults,
                         ::testing::Values(FaultCase{"1", "1", "-2", "30", "20", kZeroDivideMessage, true},
                                           FaultCase{"1e400", "3", "-2", "30", "20", kOverflowMessage, false},
                                           FaultCase{"-3", "3", "-2", "0", "20", kZeroDivideMessage, true},
                                           FaultCase{"-3", "3", "-2", "30", "0", kZeroDivideMessage, true}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, c.x1, c.x2, c.y1, c.alfa, c.beta); });

// After a fault the next run starts afresh from the reset net.
TEST_F(JoinedPatches, RunAfterAFaultGivesTheDefaultPicture)
{
    DrawConnection(*Control_Panel);
    const uint64_t expected = PictureHash(Picture());
    // X1 = X2 gives a window of zero width, so this run stops at the division for the X scale.
    SetInputs("-3", "-3", "-2", "30", "20");
    EXPECT_THROW(DrawConnection(*Control_Panel), EMathError);
    SetInputs("-3", "3", "-2", "30", "20");
    DrawConnection(*Control_Panel);
    EXPECT_EQ(PictureHash(Picture()), expected);
}

} // namespace
