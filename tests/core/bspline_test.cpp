// The B-spline basis and patch points, against exact rational values.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/Surface.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Returns n / d (0 <= n, 0 < d) rounded to 40 significant bits, ties away from zero, by integer arithmetic.
double Rounded40(int64_t n, int64_t d)
{
    // Zero is answered here because the search below could not end for it: no power of two lifts 0
    // up to 2^39.
    if (n == 0) return 0;
    // For 1/36 the search stops at shift 45, since 2^45 / 36 is about 1.78 * 2^39. Then q is
    // 977343669134 with remainder 8, and 2 * 8 < 36, so q is not raised.
    int shift = 0; // find q = n * 2^shift / d in [2^39, 2^40)
    while ((static_cast<__int128>(n) << shift) / d < (__int128{1} << 39)) ++shift;
    while ((static_cast<__int128>(n) << shift) / d >= (__int128{1} << 40)) --shift;
    const __int128 scaled = static_cast<__int128>(n) << shift;
    __int128 q = scaled / d;
    if (2 * (scaled % d) >= d) ++q;
    // q is at most 2^40, which a double holds exactly, so neither the cast nor the scaling by a
    // power of two rounds a second time.
    return std::ldexp(static_cast<double>(q), -shift);
}

struct BasisCase {
    double t;
    int i;
    // The fraction need not be in lowest terms (4/36 is fine), but it must meet Rounded40's
    // conditions: numerator not negative, denominator above zero.
    int64_t numerator, denominator;
};

class BasisValues : public ::testing::TestWithParam<BasisCase> {};

TEST_P(BasisValues, AreTheExactValuesRoundedToTheSixByteReal)
{
    const BasisCase& c = GetParam();
    // The comparison is exact and made in Extended, so a basis value that carried more than 40
    // significant bits would fail here instead of being rounded into agreement.
    EXPECT_EQ(Extended{Basis(c.i, c.t)}, Rounded40(c.numerator, c.denominator)) << "Basis(" << c.i << ", " << c.t << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, BasisValues,
                         ::testing::Values(BasisCase{0, 0, 1, 36}, BasisCase{0, 1, 4, 36}, BasisCase{0, 2, 1, 36},
                                           BasisCase{0, 3, 0, 1}, BasisCase{1, 0, 0, 1}, BasisCase{1, 1, 1, 36},
                                           BasisCase{1, 2, 4, 36}, BasisCase{1, 3, 1, 36},
                                           BasisCase{0.5, 0, 1, 288}, BasisCase{0.5, 1, 23, 288},
                                           BasisCase{0.5, 2, 23, 288}, BasisCase{0.5, 3, 1, 288},
                                           BasisCase{0.25, 0, 27, 2304}, BasisCase{0.25, 3, 1, 2304}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, "t", c.t, "i", c.i); });

TEST(BasisValues, OneThirtySixthIsTheListedDouble)
{
    // The double nearest to 1/36 begins 0.0277777777777777; the listed value leaves it at the
    // fourteenth decimal, which is the trace of rounding to 40 bits.
    EXPECT_EQ(Extended{Basis(0, 0)}, 0.027777777777771462);
}

// The numerator of basis i at t = k/20, over the common denominator 20^3 * 36.
int64_t BasisNumerator(int i, int64_t k)
{
    // For each k the four numerators add up to 48000, which is 1/6 of the denominator 288000. At k
    // = 10 they are 1000, 23000, 23000 and 1000. The weights of a patch point therefore sum to
    // 1/36, not to 1.
    switch (i) {
    case 0: return (20 - k) * (20 - k) * (20 - k);
    case 1: return 3 * k * k * k - 120 * k * k + 32000;
    case 2: return -3 * k * k * k + 60 * k * k + 1200 * k + 8000;
    default: return k * k * k;
    }
}

// Returns coordinate c (0, 1, 2 for X, Y, Z) of the patch point at (ku/20, kv/20), exactly, then rounded once.
double ExactPoint(int ku, int kv, int c)
{
    int64_t sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const TPoint3D& p = ControlNet[i][j];
            // The sum is kept in integers to stay exact, so this relies on whole-number net
            // coordinates: the cast would drop a fraction and shift the expected value.
            const int64_t value = static_cast<int64_t>(c == 0 ? p.X : c == 1 ? p.Y : p.Z);
            sum += BasisNumerator(i, ku) * BasisNumerator(j, kv) * value;
        }
    // Each of the two basis factors carries the denominator 20^3 * 36 = 288000, hence its square.
    return static_cast<double>(Extended(sum) / (Extended{288000} * 288000));
}

TEST(PatchPoints, MatchTheExactPatchOverTheWholeGridForBothNets)
{
    const std::array<double, kGridSize> grid = GridParameters();
    ResetControlNet();
    for (int net = 0; net < 2; ++net) {
        for (int ku = 0; ku <= 20; ++ku)
            for (int kv = 0; kv <= 20; ++kv) {
                TPoint3D P;
                // A tolerance is needed because Basis rounds to 40 bits, a relative error of up to
                // about 1e-12 per factor, while ExactPoint works with unrounded fractions.
                PatchPoint(P, grid[ku], grid[kv]);
                EXPECT_NEAR(P.X, ExactPoint(ku, kv, 0), 1e-9) << ku << "," << kv;
                EXPECT_NEAR(P.Y, ExactPoint(ku, kv, 1), 1e-9) << ku << "," << kv;
                EXPECT_NEAR(P.Z, ExactPoint(ku, kv, 2), 1e-9) << ku << "," << kv;
            }
        // ExactPoint reads the same global net, so after the shift the second pass compares both
        // sides on the moved net.
        ShiftControlNet();
    }
}

TEST(PatchPoints, CornersAndCentreOfTheInitialNet)
{
    // The exact points, worked out in fractions from the net and the basis.
    const struct {
        double u, v;
        TPoint3D exact;
    } cases[] = {
        {0, 0, {-25.0 / 12, -875.0 / 648, 475.0 / 216}},
        {1, 1, {25.0 / 18, 125.0 / 81, 545.0 / 324}},
        {0.5, 0.5, {-25.0 / 288, 575.0 / 20736, 117935.0 / 41472}},
    };
    // The net is shared by the tests and others leave it shifted or overwritten, so each test
    // resets it before use.
    ResetControlNet();
    for (const auto& c : cases) {
        TPoint3D P;
        PatchPoint(P, c.u, c.v);
        EXPECT_NEAR(P.X, c.exact.X, 1e-11) << c.u << "," << c.v;
        EXPECT_NEAR(P.Y, c.exact.Y, 1e-11) << c.u << "," << c.v;
        EXPECT_NEAR(P.Z, c.exact.Z, 1e-11) << c.u << "," << c.v;
    }
}

// Basis(0, 1) and Basis(3, 0) vanish, so a point at u = 0 does not depend on row 3.
TEST(PatchPoints, BoundaryPointsIgnoreTheFarRowAndColumn)
{
    ResetControlNet();
    TPoint3D before, after;
    PatchPoint(before, 0, 0.35);
    // The values are huge so that even a tiny weight on row 3 would move the point. Exact equality
    // can be asked for because the weight is exactly 0.
    for (int j = 0; j < 4; ++j) ControlNet[3][j] = {1e6, -1e6, 1e6};
    PatchPoint(after, 0, 0.35);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Y, before.Y);
    EXPECT_EQ(after.Z, before.Z);
    // The first half has overwritten row 3, so the net is restored before the opposite edge is
    // tried: at v = 1 it is column 0 that has weight Basis(0, 1) = 0.
    ResetControlNet();
    PatchPoint(before, 0.35, 1);
    for (int i = 0; i < 4; ++i) ControlNet[i][0] = {1e6, -1e6, 1e6};
    PatchPoint(after, 0.35, 1);
    EXPECT_EQ(after.X, before.X);
    EXPECT_EQ(after.Z, before.Z);
}

TEST(ControlNetReset, WritesTheInitialTableEveryTime)
{
    ResetControlNet();
    TPoint3D first[4][4];
    // The copy is taken before the shift, so that the comparison at the end covers all 16 points
    // and not just the few listed here.
    std::copy(&ControlNet[0][0], &ControlNet[0][0] + 16, &first[0][0]);
    EXPECT_EQ(ControlNet[0][0].X, -300);
    EXPECT_EQ(ControlNet[0][2].Y, 100);
    EXPECT_EQ(ControlNet[1][2].Y, 50);
    EXPECT_EQ(ControlNet[3][3].Z, -110);
    ShiftControlNet();
    EXPECT_EQ(ControlNet[0][0].X, -50);
    EXPECT_EQ(ControlNet[3][3].Y, 550);
    ResetControlNet();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(ControlNet[i][j].X, first[i][j].X);
            EXPECT_EQ(ControlNet[i][j].Y, first[i][j].Y);
            EXPECT_EQ(ControlNet[i][j].Z, first[i][j].Z);
        }
}

} // namespace
