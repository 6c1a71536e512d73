// The seam overlay's combs with the join broken: the hairs on the second side come from the
// broken Bézier patch (its points where the picture draws them, its curvature across the seam as
// the report measures it), those on the first side stay as they are.
#include "Continuity/JoinBreak.h"
#include "Overlays/SeamOverlay.h"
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

// A flat net, evenly spaced, in the plane z = 0.
TNet FlatNet()
{
    return NetOf(5, 5, [](int r, int c) { return TPoint3D{40.0 * r, 30.0 * c + 5 * r, 0}; });
}

// The design net's seam, between patch (1, 1) and patch (2, 1): combs along the first, middle and
// last grid value, each as the first side's then the second side's.
const TLabSeam kDesignSeam{TSeamFamily::Rows, {0, 0}};

// The combs of net's lab seam with its second patch broken by text (as --break takes it), and
// the broken patch and the join.
struct TBrokenCombs {
    TLabJoin Join;
    TBezierNet Broken;
    std::vector<TSeamComb> Combs, Unbroken;
};

TBrokenCombs CombsBrokenBy(const TNet& net, const std::string& text, TLabSeam seam = kDesignSeam)
{
    std::string error;
    const auto settings = ParseBreak(text, error);
    EXPECT_TRUE(settings) << error;
    TBrokenCombs c{LabJoinOf(net, seam), {}, {}, {}};
    c.Broken = BrokenPatch(c.Join, *settings);
    const TBezierPatch patch(c.Broken);
    c.Combs = SeamCombsOf(net, {}, {&patch, SecondPatch(seam.Family, seam.Seam)});
    c.Unbroken = SeamCombsOf(net, {});
    return c;
}

double Length(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

// The grid value along the seam of comb isoline k.
double Along(int k) { return GridParameters()[k == 0 ? 0 : k == 1 ? kGridSize / 2 : kGridSize - 1]; }

TEST(LabCombs, AGapShiftsTheSecondSidesHairsOntoTheBrokenBoundary)
{
    const TBrokenCombs c = CombsBrokenBy(DesignNet(), "gap=0.5");
    ASSERT_EQ(c.Combs.size(), 6u);
    ASSERT_TRUE(c.Join.Middle);
    const TExtendedPoint n = *c.Join.Middle;
    const auto grid = GridParameters();
    for (int k = 0; k < 3; ++k) {
        const TSeamComb &first = c.Combs[2 * k], &second = c.Combs[2 * k + 1];
        const TSeamComb &before = c.Unbroken[2 * k + 1];
        EXPECT_EQ(first.Colour.R, kFirstHairColour.R);
        EXPECT_EQ(second.Colour.R, kSecondHairColour.R);
        for (int m = 0; m < kGridSize; ++m) {
            // The first side as it was, bit for bit.
            EXPECT_EQ(first.Roots[m].X, c.Unbroken[2 * k].Roots[m].X);
            EXPECT_EQ(first.Kappas[m].Z, c.Unbroken[2 * k].Kappas[m].Z);
            // The second side's hairs start where the broken patch is drawn ...
            const TPoint3D p = BezierPoint(c.Broken, Real48(grid[m]), Real48(Along(k)));
            EXPECT_EQ(second.Roots[m].X, p.X);
            EXPECT_EQ(second.Roots[m].Y, p.Y);
            EXPECT_EQ(second.Roots[m].Z, p.Z);
            // ... half a unit along the join's normal from where they were, with the same curvature.
            const double size = 1e-11 * (1 + Length(p.X, p.Y, p.Z));
            EXPECT_NEAR(second.Roots[m].X - before.Roots[m].X, 0.5 * double(n.X), size);
            EXPECT_NEAR(second.Roots[m].Y - before.Roots[m].Y, 0.5 * double(n.Y), size);
            EXPECT_NEAR(second.Roots[m].Z - before.Roots[m].Z, 0.5 * double(n.Z), size);
            ASSERT_TRUE(second.Shown[m]);
            const double scale = 1e-12 + Length(before.Kappas[m].X, before.Kappas[m].Y, before.Kappas[m].Z);
            EXPECT_NEAR(second.Kappas[m].X, before.Kappas[m].X, 1e-9 * scale);
            EXPECT_NEAR(second.Kappas[m].Z, before.Kappas[m].Z, 1e-9 * scale);
        }
        // The boundary's end of the second side's comb lies off the first side's by the gap.
        const TPoint3D &a = first.Roots[kGridSize - 1], &b = second.Roots[0];
        EXPECT_NEAR(Length(b.X - a.X, b.Y - a.Y, b.Z - a.Z), 0.5, 1e-9);
    }
}

// A bend moves row 2 of column j by d along the join's normal N_j, so the second derivative
// across at the boundary gains 6 d (sum of B_j(v) N_j) with the first unchanged: the hair there
// gains that change's part perpendicular to the isoline, over |c'|^2.
TEST(LabCombs, ABendLengthensTheSecondSidesHairsByItsCurvatureJump)
{
    for (const double d : {0.4, -1.0}) {
        const TBrokenCombs c = CombsBrokenBy(DesignNet(), "bend=" + std::to_string(d));
        for (int k = 0; k < 3; ++k) {
            const double v = Along(k);
            const double bv[4] = {(1 - v) * (1 - v) * (1 - v), 3 * v * (1 - v) * (1 - v), 3 * v * v * (1 - v), v * v * v};
            double jump[3] = {0, 0, 0};
            for (int j = 0; j < 4; ++j) {
                ASSERT_TRUE(c.Join.Columns[static_cast<size_t>(j)]);
                const TExtendedPoint& N = *c.Join.Columns[static_cast<size_t>(j)];
                jump[0] += 6 * d * bv[j] * double(N.X), jump[1] += 6 * d * bv[j] * double(N.Y), jump[2] += 6 * d * bv[j] * double(N.Z);
            }
            // c' across at the boundary, from the Bézier rows 0 and 1: 3 (b1 - b0) weighed along.
            double t[3] = {0, 0, 0};
            for (int j = 0; j < 4; ++j) {
                const TPoint3D &b0 = c.Broken.B[0][static_cast<size_t>(j)], &b1 = c.Broken.B[1][static_cast<size_t>(j)];
                t[0] += 3 * bv[j] * (b1.X - b0.X), t[1] += 3 * bv[j] * (b1.Y - b0.Y), t[2] += 3 * bv[j] * (b1.Z - b0.Z);
            }
            const double tt = t[0] * t[0] + t[1] * t[1] + t[2] * t[2];
            const double along = (jump[0] * t[0] + jump[1] * t[1] + jump[2] * t[2]) / tt;
            double expected[3];
            for (int a = 0; a < 3; ++a) expected[a] = (jump[a] - along * t[a]) / tt;
            const TPoint3D &mine = c.Combs[2 * k + 1].Kappas[0], &theirs = c.Combs[2 * k].Kappas[kGridSize - 1];
            const double size = Length(expected[0], expected[1], expected[2]);
            ASSERT_GT(size, 1e-4);
            EXPECT_NEAR(mine.X - theirs.X, expected[0], 1e-7 * size) << d << " at isoline " << k;
            EXPECT_NEAR(mine.Y - theirs.Y, expected[1], 1e-7 * size) << d << " at isoline " << k;
            EXPECT_NEAR(mine.Z - theirs.Z, expected[2], 1e-7 * size) << d << " at isoline " << k;
        }
    }
}

// The report's curvature jump is the normal curvature across perpendicular to the boundary. A
// bend changes only the second derivative across (along the normal), so the isoline's normal
// curvature (the hair's part along the normal, Meusnier) jumps by L's change over E, the
// perpendicular one by L's change times G / (E G - F^2): the hairs' jump is the report's times
// sin^2 of the angle between the isoline and the boundary.
TEST(LabCombs, ABendsHairsDifferByTheJumpTheReportGives)
{
    for (const double d : {0.4, -0.8}) {
        const TBrokenCombs c = CombsBrokenBy(DesignNet(), "bend=" + std::to_string(d));
        Extended extent = 0;
        const TFamilyMeasure measure = MeasureLabSeam(c.Join, c.Broken, extent, DesignNet());
        const double largest = double(measure.Geometric[2].Largest);
        ASSERT_GT(largest, 1e-4);
        // The report's largest jump lies at an end of the seam, where a comb stands and where the
        // join's normal is that of column 0 or 3.
        const int grid = measure.Geometric[2].At.Grid;
        ASSERT_TRUE(grid == 0 || grid == kGridSize - 1) << grid;
        const int k = grid == 0 ? 0 : 2;
        const size_t j = grid == 0 ? 0 : 3;
        const TExtendedPoint n = *c.Join.Columns[j];
        const TPoint3D &k1 = c.Combs[2 * k].Kappas[kGridSize - 1], &k2 = c.Combs[2 * k + 1].Kappas[0];
        const double normal1 = k1.X * double(n.X) + k1.Y * double(n.Y) + k1.Z * double(n.Z);
        const double normal2 = k2.X * double(n.X) + k2.Y * double(n.Y) + k2.Z * double(n.Z);
        // At that corner of the Bézier net: across 3 (b1j - b0j), along 3 (b0j' - b0j) one way or the other.
        const TPoint3D &b0 = c.Broken.B[0][j], &b1 = c.Broken.B[1][j], &b2 = c.Broken.B[0][j == 0 ? 1 : 2];
        const double a[3] = {b1.X - b0.X, b1.Y - b0.Y, b1.Z - b0.Z}, b[3] = {b2.X - b0.X, b2.Y - b0.Y, b2.Z - b0.Z};
        const double E = a[0] * a[0] + a[1] * a[1] + a[2] * a[2], G = b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
        const double F = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        const double sine2 = 1 - F * F / (E * G);
        EXPECT_NEAR(std::fabs(normal2 - normal1), largest * sine2, 1e-7 * largest) << d;
        // The hairs differ along the normal alone: their difference is that long.
        EXPECT_NEAR(Length(k2.X - k1.X, k2.Y - k1.Y, k2.Z - k1.Z), std::fabs(normal2 - normal1), 1e-9 * largest) << d;
        // So the two sides' hairs start at different lengths.
        EXPECT_NE(Length(k2.X, k2.Y, k2.Z), Length(k1.X, k1.Y, k1.Z));
    }
}

struct TKeptCase {
    const char* name;
    TNet net;
    std::string settings;
    bool roots; // whether the hairs start where they did (Speed moves them along the isolines)
    const char* why;
};

class CombsKept : public ::testing::TestWithParam<TKeptCase> {};

// The combs that a break must leave as they are (to rounding): the Bézier form of the patch
// unbroken, and Speed alone where the curvature across is zero.
TEST_P(CombsKept, AsTheUnbrokenCombs)
{
    const TKeptCase& p = GetParam();
    const TBrokenCombs c = CombsBrokenBy(p.net, p.settings);
    ASSERT_EQ(c.Combs.size(), c.Unbroken.size());
    for (size_t k = 0; k < c.Combs.size(); ++k)
        for (int m = 0; m < kGridSize; ++m) {
            const TSeamComb &a = c.Combs[k], &b = c.Unbroken[k];
            ASSERT_EQ(a.Shown[m], b.Shown[m]) << k << ", " << m;
            const double size = 1e-11 * (1 + Length(b.Roots[m].X, b.Roots[m].Y, b.Roots[m].Z));
            if (p.roots) {
            EXPECT_NEAR(a.Roots[m].X, b.Roots[m].X, size);
            EXPECT_NEAR(a.Roots[m].Y, b.Roots[m].Y, size);
            EXPECT_NEAR(a.Roots[m].Z, b.Roots[m].Z, size);
            }
            const double curvature = 1e-9 * (1e-6 + Length(b.Kappas[m].X, b.Kappas[m].Y, b.Kappas[m].Z));
            EXPECT_NEAR(a.Kappas[m].X, b.Kappas[m].X, curvature) << k << ", " << m;
            EXPECT_NEAR(a.Kappas[m].Y, b.Kappas[m].Y, curvature) << k << ", " << m;
            EXPECT_NEAR(a.Kappas[m].Z, b.Kappas[m].Z, curvature) << k << ", " << m;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, CombsKept,
    ::testing::Values(
        TKeptCase{"ZeroBreak", DesignNet(), "gap=0", true, "the converted points draw the same patch"},
        TKeptCase{"AllNamedAtRest", DesignNet(), "gap=0,kink=0,speed=1,bend=0,drift=0", true, "every setting at rest"},
        TKeptCase{"SpeedOnAFlatNet", FlatNet(), "speed=2", false, "a plane's isolines are straight whatever their speed"},
        TKeptCase{"SlowOnAFlatNet", FlatNet(), "speed=0.25", false, "the slowest speed, still straight"},
        TKeptCase{"SpeedOnTheSaddle", SaddleNet(), "speed=4", false, "the saddle's isolines across are straight lines"}),
    [](const auto& info) { return std::string(info.param.name); });

// Speed alone on a flat net: every hair on both sides is there and zero.
TEST(LabCombs, SpeedOnAFlatNetKeepsEveryHairZero)
{
    const TBrokenCombs c = CombsBrokenBy(FlatNet(), "speed=3");
    for (const TSeamComb& comb : c.Combs)
        for (int m = 0; m < kGridSize; ++m) {
            ASSERT_TRUE(comb.Shown[m]);
            EXPECT_EQ(Length(comb.Kappas[m].X, comb.Kappas[m].Y, comb.Kappas[m].Z), 0);
        }
}

// On a net of many patches the broken patch's combs on its other seams follow it too.
TEST(LabCombs, TheBrokenPatchsOtherSeamsFollowIt)
{
    const TNet net = RandomNet(7, 7, 11);
    const TLabSeam seam{TSeamFamily::Columns, {1, 1}};
    const TBrokenCombs c = CombsBrokenBy(net, "gap=0.7,bend=0.3", seam);
    ASSERT_EQ(c.Combs.size(), c.Unbroken.size());
    // Patch (2, 3) (from 0: (1, 2)) is on 4 seams, 3 combs a side each; no other comb moves.
    const auto grid = GridParameters();
    int moved = 0;
    for (size_t k = 0; k < c.Combs.size(); ++k) {
        bool same = true;
        for (int m = 0; m < kGridSize; ++m) same = same && c.Combs[k].Roots[m].X == c.Unbroken[k].Roots[m].X;
        if (same) continue;
        ++moved;
        // A moved comb's roots are the broken patch's points on one of its isolines.
        bool found = false;
        for (int iso = 0; iso < 3 && !found; ++iso)
            for (const bool rows : {true, false}) {
                bool all = true;
                for (int m = 0; m < kGridSize; ++m) {
                    const Real48 across(grid[m]), along(Along(iso));
                    const TPoint3D p = rows ? BezierPoint(c.Broken, across, along) : BezierPoint(c.Broken, along, across);
                    all = all && p.X == c.Combs[k].Roots[m].X && p.Y == c.Combs[k].Roots[m].Y && p.Z == c.Combs[k].Roots[m].Z;
                }
                found = found || all;
            }
        EXPECT_TRUE(found) << "comb " << k;
    }
    EXPECT_EQ(moved, 4 * 3);
}

} // namespace
