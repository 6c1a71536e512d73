// Breaking the join on purpose: each setting keeps the orders it names and breaks the others,
// as the seam report says; and --break's texts.
#include "Continuity/JoinBreak.h"
#include "Continuity/LabReport.h"
#include "Seam/SeamTable.h"
#include "platform/arc_tangent.h"
#include "seam_nets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Returns the saddle of examples/saddle.cpt, z = x y / 250 over 6 x 6 points.
TNet SaddleNet()
{
    return NetOf(6, 6, [](int r, int c) {
        const double x = -250 + 100 * r, y = -250 + 100 * c;
        return TPoint3D{x, y, x * y / 250};
    });
}

struct BreakCase {
    const char* name;
    TNet net;
    std::string settings; // as --break takes them; "" for none
    std::string seam;     // as --seam-at takes it; "" for 1,1,rows
    std::string verdict;
};

class Breaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Breaks, GiveTheirVerdicts)
{
    const BreakCase& c = GetParam();
    std::string error;
    TBreakSettings settings;
    if (!c.settings.empty()) {
        const auto parsed = ParseBreak(c.settings, error);
        ASSERT_TRUE(parsed) << error;
        settings = *parsed;
    }
    TLabSeam seam;
    if (!c.seam.empty()) {
        const auto parsed = ParseSeamAt(c.seam, error);
        ASSERT_TRUE(parsed) << error;
        seam = *parsed;
    }
    ASSERT_TRUE(HasSeam(c.net, seam));
    EXPECT_EQ(BreakRefusal(LabJoinOf(c.net, seam), settings), "");
    Extended extent = 0;
    EXPECT_EQ(SeamVerdict({LabSeamMeasure(c.net, seam, settings, extent)}), c.verdict);
}

TNet Design() { return DesignNet(); }

INSTANTIATE_TEST_SUITE_P(
    Table, Breaks,
    ::testing::Values(
        // All at rest: the Bézier form joins as the B-spline net does.
        BreakCase{"AtRest", Design(), "", "", "C2 and G2, not C3"},
        BreakCase{"AtRestNamed", Design(), "gap=0,kink=0,speed=1,bend=0,drift=0", "", "C2 and G2, not C3"},
        BreakCase{"AtRestSaddle", SaddleNet(), "", "2,2,columns", "C3 or smoother"},
        // Each alone, small and large.
        BreakCase{"GapSmall", Design(), "gap=0.001", "", "not G0: a gap of 0.001"},
        BreakCase{"GapLarge", Design(), "gap=-1", "", "not G0: a gap of 1"},
        BreakCase{"KinkSmall", Design(), "kink=0.01", "", "C0 and G0, not C1, not G1"},
        BreakCase{"KinkLarge", Design(), "kink=-30", "", "C0 and G0, not C1, not G1"},
        BreakCase{"SpeedSmall", Design(), "speed=1.01", "", "C0 and G1, not C1, not G2"},
        BreakCase{"SpeedLarge", Design(), "speed=0.25", "", "C0 and G1, not C1, not G2"},
        BreakCase{"BendSmall", Design(), "bend=0.001", "", "C1 and G1, not C2, not G2"},
        BreakCase{"BendLarge", Design(), "bend=1", "", "C1 and G1, not C2, not G2"},
        BreakCase{"DriftSmall", Design(), "drift=0.001", "", "C1 and G2, not C2"},
        BreakCase{"DriftLarge", Design(), "drift=-1", "", "C1 and G2, not C2"},
        // The saddle's isolines across are straight: a speed change keeps G2.
        BreakCase{"SaddleSpeed", SaddleNet(), "speed=2", "", "C0 and G2, not C1"},
        BreakCase{"SaddleSpeedColumns", SaddleNet(), "speed=2", "3,2,columns", "C0 and G2, not C1"},
        // Pairs: the lower order broken decides.
        BreakCase{"KinkAndGap", Design(), "kink=10,gap=0.1", "", "not G0: a gap of 0.1"},
        BreakCase{"DriftAndBend", Design(), "drift=0.5,bend=0.5", "", "C1 and G1, not C2, not G2"},
        BreakCase{"DriftAndSpeed", Design(), "drift=0.5,speed=2", "", "C0 and G1, not C1, not G2"},
        BreakCase{"BendAndKink", Design(), "bend=0.3,kink=5", "", "C0 and G0, not C1, not G1"},
        // Another net, another seam.
        BreakCase{"WaveColumnsDrift", RandomNet(6, 7, 3), "drift=0.3", "2,3,columns", "C1 and G2, not C2"},
        // At the fold the rows next to the boundary lie on it: a kink turns only the limit
        // direction across, and the crease's 77.3196 degrees grow by the kink's 10.
        BreakCase{"FoldKink", FoldNet(), "kink=10", "3,2,rows",
                  "C2, not G1: a crease at v = 0.5 between patches (3, 2) and (4, 2), of 87.2816 degrees"}),
    [](const auto& info) { return std::string(info.param.name); });

// A kink's angle is exactly alpha at the seam's ends, where the axis is the boundary's tangent.
TEST(Break, KinkAngleIsAlphaAtTheEnds)
{
    for (const double alpha : {5.0, -20.0, 30.0}) {
        TBreakSettings settings;
        settings.Kink = alpha;
        Extended extent = 0;
        const TFamilyMeasure m = LabSeamMeasure(DesignNet(), {}, settings, extent);
        EXPECT_NEAR(Degrees(StoreDouble(m.Geometric[1].Largest)), std::fabs(alpha), 1e-9 * std::fabs(alpha));
        EXPECT_TRUE(m.Geometric[1].At.Grid == 0 || m.Geometric[1].At.Grid == 20);
    }
}

// A gap moves the whole patch: its derivatives stay, only the position differs, by |d|.
TEST(Break, GapIsATranslation)
{
    TBreakSettings settings;
    settings.Gap = 0.5;
    const TLabJoin join = LabJoinOf(DesignNet(), {});
    const TBezierNet broken = BrokenPatch(join, settings);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const TPoint3D a = join.SecondBezier.B[i][j], b = broken.B[i][j];
            EXPECT_NEAR(std::hypot(b.X - a.X, b.Y - a.Y, b.Z - a.Z), 0.5, 1e-12);
        }
    Extended extent = 0;
    const TFamilyMeasure m = LabSeamMeasure(DesignNet(), {}, settings, extent);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(m.Parametric[k].Zero, k < 3) << k;
}

// A crease has no normal: the settings that need one are refused, the others work.
TEST(Break, CreaseRefusesGapAndBend)
{
    std::string error;
    const TLabSeam seam = *ParseSeamAt("3,2,rows", error);
    const TLabJoin join = LabJoinOf(FoldNet(), seam);
    TBreakSettings gap, bend, drift;
    gap.Gap = 0.1;
    bend.Bend = 0.1;
    drift.Drift = 0.1;
    EXPECT_EQ(BreakRefusal(join, gap), "the join has no normal at the seam's middle (a crease): gap needs one");
    EXPECT_EQ(BreakRefusal(join, bend), "the join has no normal at v = 0/3 (a crease): bend needs one");
    EXPECT_EQ(BreakRefusal(join, drift), "");
}

struct TextCase {
    const char* name;
    std::string text;
    std::string error; // "" when it parses
};

class BreakTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(BreakTexts, ParseOrSayWhy)
{
    std::string error;
    const auto settings = ParseBreak(GetParam().text, error);
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(settings.has_value(), GetParam().error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BreakTexts,
    ::testing::Values(TextCase{"All", "gap=1,kink=-30,speed=0.25,bend=-1,drift=1", ""},
                      TextCase{"Ends", "speed=4", ""},
                      TextCase{"Unknown", "twist=3", "'--break' takes gap, kink, speed, bend and drift, not 'twist=3'"},
                      TextCase{"Garbage", "kink=ten", "'--break kink=' takes a number from -30 to 30, not 'ten'"},
                      TextCase{"Trailing", "gap=0.5x", "'--break gap=' takes a number from -1 to 1, not '0.5x'"},
                      TextCase{"NoValue", "bend", "'--break bend=' takes a number from -1 to 1, not ''"},
                      TextCase{"OutOfRange", "speed=0.2", "'--break speed=0.2' is out of its range, from 0.25 to 4"},
                      TextCase{"Twice", "gap=0.1,gap=0.2", "'--break' takes gap once"},
                      TextCase{"Empty", "", "'--break' needs settings such as gap=0.2 or kink=10"},
                      TextCase{"TrailingComma", "gap=0.1,", "'--break' takes gap, kink, speed, bend and drift, not ''"},
                      // A Bézier point of the second patch moved by hand: bIJ=X/Y/Z.
                      TextCase{"Move", "b12=0.5/-0.25/1e-3", ""},
                      TextCase{"MoveWithSliders", "kink=3,b00=0/0/1,b33=-1/2/0", ""},
                      TextCase{"MovePointOutside", "b41=1/1/1", "'--break' takes gap, kink, speed, bend and drift, not 'b41=1/1/1'"},
                      TextCase{"MoveTwoNumbers", "b12=1/1", "'--break bIJ=X/Y/Z' (I, J from 0 to 3; X, Y, Z from -1000000 to 1000000) takes three numbers, not 'b12=1/1'"},
                      TextCase{"MoveFourNumbers", "b12=1/1/1/1", "'--break bIJ=X/Y/Z' (I, J from 0 to 3; X, Y, Z from -1000000 to 1000000) takes three numbers, not 'b12=1/1/1/1'"},
                      TextCase{"MoveGarbage", "b12=1/x/1", "'--break bIJ=X/Y/Z' (I, J from 0 to 3; X, Y, Z from -1000000 to 1000000) takes three numbers, not 'b12=1/x/1'"},
                      TextCase{"MoveOutOfRange", "b12=0/0/2e6", "'--break b12=0/0/2e6' is out of '--break bIJ=X/Y/Z' (I, J from 0 to 3; X, Y, Z from -1000000 to 1000000)"},
                      TextCase{"MoveTwice", "b12=0/0/1,b12=0/0/2", "'--break' takes b12 once"}),
    [](const auto& info) { return std::string(info.param.name); });

// A move by hand reads back from its text bit for bit, is added to the point after the five
// settings, and a zero move is no move (the text leaves it out, the patch keeps its bits).
TEST(BezierMoves, RoundTripAndMoveTheirPointOnly)
{
    TBreakSettings settings;
    settings.Kink = 3;
    settings.Moves[1][2] = {0.1, -1.0 / 3, 2.5e-7};
    settings.Moves[3][0] = {0, 0, -0.75};
    EXPECT_TRUE(settings.Moved());
    EXPECT_FALSE(settings.AtRest());
    const std::string text = BreakText(settings);
    EXPECT_EQ(text, "kink=3,b12=0.1/-0.3333333333333333/2.5e-7,b30=0/0/-0.75");
    std::string error;
    const std::optional<TBreakSettings> back = ParseBreak(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(*back == settings);
    TBreakSettings onlyMoves;
    onlyMoves.Moves[0][0] = {0, 0, 1};
    EXPECT_EQ(BreakText(onlyMoves), "b00=0/0/1");
    const TLabJoin join = LabJoinOf(DesignNet(), {});
    TBreakSettings kink;
    kink.Kink = 3;
    const TBezierNet turned = BrokenPatch(join, kink), moved = BrokenPatch(join, settings);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) {
            const TPoint3D &a = turned.B[i][j], &b = moved.B[i][j], &m = settings.Moves[i][j];
            EXPECT_EQ(b.X, a.X + m.X) << i << j;
            EXPECT_EQ(b.Y, a.Y + m.Y) << i << j;
            EXPECT_EQ(b.Z, a.Z + m.Z) << i << j;
        }
    TBreakSettings zero;
    zero.Moves[2][2] = {0, 0, 0};
    EXPECT_TRUE(zero.AtRest()) << "a zero move is none";
    EXPECT_EQ(BreakText(zero), "");
}

// The sliders' 101 positions: the ends of each range and the rest exactly, evenly between, Speed
// as 4^((k - 50) / 50), the same at every build.
TEST(Sliders, PositionsGiveTheirValues)
{
    for (const TBreakSlider& slider : BreakSliders()) {
        EXPECT_EQ(SliderValue(slider, 0), slider.Low) << slider.Name;
        EXPECT_EQ(SliderValue(slider, 50), slider.Rest) << slider.Name;
        EXPECT_EQ(SliderValue(slider, 100), slider.High) << slider.Name;
        for (int k = 0; k <= 100; ++k) {
            const double expected = slider.Value == &TBreakSettings::Speed ? std::pow(4.0, (k - 50) / 50.0)
                                                                           : slider.Low + (slider.High - slider.Low) * k / 100;
            EXPECT_NEAR(SliderValue(slider, k), expected, 1e-15 * std::fabs(expected) + 1e-15) << slider.Name << " " << k;
        }
    }
    EXPECT_EQ(SliderValue(BreakSliders()[1], 60), 6) << "kink: 0.6 degrees a position";
    EXPECT_EQ(SliderValue(BreakSliders()[0], 60), 0.2);
    EXPECT_EQ(SliderText(BreakSliders()[1], SliderValue(BreakSliders()[1], 55)), "3 degrees");
    EXPECT_EQ(SliderText(BreakSliders()[2], SliderValue(BreakSliders()[2], 75)), "2");
}

TEST(SeamAt, ParsesOrSaysWhy)
{
    std::string error;
    const auto seam = ParseSeamAt("2,3,columns", error);
    ASSERT_TRUE(seam);
    EXPECT_EQ(seam->Family, TSeamFamily::Columns);
    EXPECT_EQ(seam->Seam.Row, 1);
    EXPECT_EQ(seam->Seam.Column, 2);
    for (const char* bad : {"0,1,rows", "1,1,diagonal", "1,1", "1, 1,rows", "1,1,rows,", "a,1,rows", "+1,1,rows"})
        EXPECT_FALSE(ParseSeamAt(bad, error)) << bad;
    EXPECT_FALSE(HasSeam(NetOf(4, 7, [](int r, int c) { return TPoint3D{1.0 * r, 1.0 * c, 0}; }), {}))
        << "one row of patches has no seam between rows";
}

} // namespace

namespace {

// A net near the 64-bit range: the lab's measurement and Bézier form fault nothing.
TEST(Break, HugeNetsFaultNothing)
{
    const TNet huge = NetOf(5, 4, [](int r, int c) {
        return TPoint3D{1.7e308 * (r % 2), 1e307 * c, (r + c) % 2 ? 1.5e308 : -1.5e308};
    });
    const TLabSeam seam;
    EXPECT_NO_THROW(LabJoinOf(huge, seam));
    const TLabJoin join = LabJoinOf(huge, seam);
    TBreakSettings kink;
    kink.Kink = 10;
    EXPECT_NO_THROW(BrokenPatch(join, kink));
}

} // namespace
