// The join of the two patches: equal position and first and second
// derivatives along the shared boundary, a different third derivative.
#include "ControlPanel/Surface.h"
#include "Seam/Seam.h"
#include "../extended_terms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TExtendedPoint Drawn(const TControlNet& net, Extended u, Extended v)
{
    TPoint3D p;
    PatchPointOf(net, p, u, v);
    return {p.X, p.Y, p.Z};
}

TExtendedPoint Combine(const TExtendedPoint& a, Extended wa, const TExtendedPoint& b, Extended wb)
{
    return {wa * a.X + wb * b.X, wa * a.Y + wb * b.Y, wa * a.Z + wb * b.Z};
}

// The k-th derivative in u from differences of drawn points with step h. For
// a cubic the second and third differences are exact; the first central
// difference exceeds the derivative by h^2/6 times the third derivative.
TExtendedPoint FiniteDifference(const TControlNet& net, int k, Extended u, Extended v, Extended h)
{
    const TExtendedPoint m2 = Drawn(net, u - 2 * h, v), m1 = Drawn(net, u - h, v), z = Drawn(net, u, v);
    const TExtendedPoint p1 = Drawn(net, u + h, v), p2 = Drawn(net, u + 2 * h, v);
    if (k == 1) {
        const TExtendedPoint central = Combine(p1, 1 / (2 * h), m1, -1 / (2 * h));
        return Combine(central, 1, PatchDerivativeU(net, 3, u, v), -h * h / 6);
    }
    if (k == 2) return Combine(Combine(p1, 1, m1, 1), 1 / (h * h), z, -2 / (h * h));
    const TExtendedPoint outer = Combine(p2, 1, m2, -1), inner = Combine(p1, 1, m1, -1);
    return Combine(outer, 1 / (2 * h * h * h), inner, -2 / (2 * h * h * h));
}

struct DerivativeCase {
    const char* name;
    int order;
    Extended u, v;
};

class DerivativeAgainstDifferences : public ::testing::TestWithParam<DerivativeCase> {};

TEST_P(DerivativeAgainstDifferences, Agree)
{
    const DerivativeCase c = GetParam();
    const TJoinedNets nets = JoinedNets();
    for (bool second : {false, true}) {
        const TControlNet& net = second ? nets.Second : nets.First;
        const TExtendedPoint exact = PatchDerivativeU(net, c.order, c.u, c.v);
        const TExtendedPoint approx = FiniteDifference(net, c.order, c.u, c.v, Extended{1} / 16);
        const double tolerance = 1e-6 * static_cast<double>(1 + Abs(exact.X) + Abs(exact.Y) + Abs(exact.Z));
        EXPECT_NEAR(ToDouble(exact.X), ToDouble(approx.X), tolerance) << "patch " << (second ? 2 : 1);
        EXPECT_NEAR(ToDouble(exact.Y), ToDouble(approx.Y), tolerance) << "patch " << (second ? 2 : 1);
        EXPECT_NEAR(ToDouble(exact.Z), ToDouble(approx.Z), tolerance) << "patch " << (second ? 2 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Seam, DerivativeAgainstDifferences,
                         ::testing::Values(DerivativeCase{"FirstAtU0V0", 1, 0, 0},
                                           DerivativeCase{"FirstAtU1VHalf", 1, 1, 0.5},
                                           DerivativeCase{"FirstAtUQuarterV1", 1, 0.25, 1},
                                           DerivativeCase{"SecondAtU0VThreeQuarters", 2, 0, 0.75},
                                           DerivativeCase{"SecondAtU1V0", 2, 1, 0},
                                           DerivativeCase{"SecondAtUHalfVHalf", 2, 0.5, 0.5},
                                           DerivativeCase{"ThirdAtU0V1", 3, 0, 1},
                                           DerivativeCase{"ThirdAtU1VQuarter", 3, 1, 0.25},
                                           DerivativeCase{"ThirdAtUThreeQuartersV0", 3, 0.75, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Seam, PositionFirstAndSecondDerivativeVanishThirdDoesNot)
{
    const auto differences = SeamDifferences(JoinedNets());
    EXPECT_EQ(differences[0].Largest, 0);
    EXPECT_EQ(differences[1].Largest, 0);
    EXPECT_EQ(differences[2].Largest, 0);
    EXPECT_GT(differences[3].Largest, 1);
}

TEST(Seam, ThirdDerivativeJumpAtVZeroMatchesTheNetsExactly)
{
    // At v = 0 the v-basis is (1, 4, 1, 0)/36. The third u-derivative at an
    // end of a patch is (-6, 18, -18, 6)/36 applied to its four rows, so the
    // jump involves rows 0..3 of the first net and the new last row, in integers.
    const TJoinedNets nets = JoinedNets();
    TPoint3D rows[5][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) rows[i][j] = nets.First[i][j];
    for (int j = 0; j < 4; ++j) rows[4][j] = nets.Second[3][j];
    const int d[4] = {-6, 18, -18, 6}, b[4] = {1, 4, 1, 0};
    long long jump[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            jump[0] += d[i] * b[j] * static_cast<long long>(rows[i][j].X - rows[i + 1][j].X);
            jump[1] += d[i] * b[j] * static_cast<long long>(rows[i][j].Y - rows[i + 1][j].Y);
            jump[2] += d[i] * b[j] * static_cast<long long>(rows[i][j].Z - rows[i + 1][j].Z);
        }
    const Extended expected = SquareRoot(Extended(jump[0] * jump[0] + jump[1] * jump[1] + jump[2] * jump[2])) / 1296;

    const TExtendedPoint first = PatchDerivativeU(nets.First, 3, 1, 0);
    const TExtendedPoint second = PatchDerivativeU(nets.Second, 3, 0, 0);
    const Extended dx = first.X - second.X, dy = first.Y - second.Y, dz = first.Z - second.Z;
    EXPECT_NEAR(ToDouble(SquareRoot(dx * dx + dy * dy + dz * dz)), ToDouble(expected), ToDouble(1e-12 * expected));
}

// The nets hold the drawing's two patches, and the analysis leaves the drawing's net as it is.
TEST(Seam, WorksOnItsOwnNets)
{
    const TJoinedNets nets = JoinedNets();
    EXPECT_EQ(nets.First[0][0].X, -300);
    EXPECT_EQ(nets.Second[0][0].X, -50); // the first net's row 1
    EXPECT_EQ(nets.Second[3][3].Y, 550);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) ControlNet[i][j] = {1.0 * i, 2.0 * j, 3};
    SeamDifferences(nets);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(ControlNet[i][j].X, i);
            EXPECT_EQ(ControlNet[i][j].Y, 2 * j);
            EXPECT_EQ(ControlNet[i][j].Z, 3);
        }
}

// Control rows on one cubic in the row index make both patches pieces of that one
// cubic in u: then even the third derivative carries over.
TEST(Seam, RowsOnOneCubicJoinWithoutAnyJump)
{
    TPoint3D rows[5][4];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) rows[i][j] = {1.0 * i * i * i, 10.0 * j - i, 2.0 * i * j};
    TJoinedNets nets;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            nets.First[i][j] = rows[i][j];
            nets.Second[i][j] = rows[i + 1][j];
        }
    const auto differences = SeamDifferences(nets);
    for (int k = 1; k < 4; ++k) EXPECT_LT(differences[k].Largest, 1e-12) << "derivative " << k;
    EXPECT_LT(differences[0].Largest, 1e-12);
    EXPECT_GT(differences[3].LargestLength, 0.1); // the third derivative is there, and equal on both sides
}

} // namespace
