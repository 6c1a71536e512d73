// The Bézier form of the B-spline patches: the same surface by another evaluation, and across
// every seam the conditions that make the join C1 and C2 visible in the Bézier points.
#include "Continuity/BezierForm.h"
#include "ControlPanel/Surface.h"
#include "seam_nets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Largest(const TNet& net)
{
    double largest = 0;
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c)
            largest = std::max({largest, std::fabs(net.At(r, c).X), std::fabs(net.At(r, c).Y), std::fabs(net.At(r, c).Z)});
    return largest;
}

struct FormCase {
    const char* name;
    TNet net;
};

class BezierFormOfNets : public ::testing::TestWithParam<FormCase> {};

// At the 21 x 21 grid values every patch's Bézier point is its B-spline point.
TEST_P(BezierFormOfNets, EvaluatesToTheBSplinePatch)
{
    const TNet& net = GetParam().net;
    const double tolerance = 1e-11 * (1 + Largest(net));
    const auto grid = GridParameters();
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            TControlNet patch;
            PatchNetOf(net, i, j, patch);
            const TBezierNet bezier = BezierFormOf(patch);
            for (const double u : grid)
                for (const double v : grid) {
                    TPoint3D b;
                    PatchPointOf(patch, b, Real48(u), Real48(v));
                    const TPoint3D z = BezierPoint(bezier, Real48(u), Real48(v));
                    ASSERT_NEAR(z.X, b.X, tolerance) << i << " " << j << " " << u << " " << v;
                    ASSERT_NEAR(z.Y, b.Y, tolerance);
                    ASSERT_NEAR(z.Z, b.Z, tolerance);
                }
        }
}

// Across every seam, for each column (row) of Bézier points b of the first patch and c of the
// second: b3 = c0 (one boundary), c1 - c0 = b3 - b2 (C1: collinear, equally far), and the
// A-frame 2 b2 - b1 = 2 c1 - c2 (C2: one de Boor point both reach).
TEST_P(BezierFormOfNets, MeetTheAFrameConditionsAcrossEverySeam)
{
    const TNet& net = GetParam().net;
    const double tolerance = 1e-12 * (1 + Largest(net));
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int n = 0; n < SeamCount(net, family); ++n) {
            const TSeamPlace seam = NthSeam(net, family, n), next = SecondPatch(family, seam);
            TControlNet a, b;
            PatchNetOf(net, seam.Row, seam.Column, a);
            PatchNetOf(net, next.Row, next.Column, b);
            const TBezierNet first = BezierFormOf(a), second = BezierFormOf(b);
            auto at = [family](const TBezierNet& z, int across, int along) {
                return family == TSeamFamily::Rows ? z.B[across][along] : z.B[along][across];
            };
            for (int k = 0; k < 4; ++k) {
                const TPoint3D b1 = at(first, 1, k), b2 = at(first, 2, k), b3 = at(first, 3, k);
                const TPoint3D c0 = at(second, 0, k), c1 = at(second, 1, k), c2 = at(second, 2, k);
                for (const auto coordinate : {&TPoint3D::X, &TPoint3D::Y, &TPoint3D::Z}) {
                    EXPECT_NEAR(b3.*coordinate, c0.*coordinate, tolerance) << "boundary";
                    EXPECT_NEAR(c1.*coordinate - c0.*coordinate, b3.*coordinate - b2.*coordinate, tolerance) << "C1";
                    EXPECT_NEAR(2 * b2.*coordinate - b1.*coordinate, 2 * c1.*coordinate - c2.*coordinate, tolerance)
                        << "A-frame";
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Nets, BezierFormOfNets,
                         ::testing::Values(FormCase{"Design", DesignNet()}, FormCase{"Fold", FoldNet()},
                                           FormCase{"Doubled", DoubledNet()}, FormCase{"Random6x7", RandomNet(6, 7, 3)},
                                           FormCase{"Random7x5", RandomNet(7, 5, 4)},
                                           FormCase{"Huge", NetOf(5, 5, [](int r, int c) {
                                                        return TPoint3D{1e12 * r, 3e11 * c * c, 1e10 * (r * c % 3)};
                                                    })}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flat net evenly spaced is a bilinear patch: its Bézier points lie evenly on it, a third apart.
TEST(BezierForm, EvenFlatNetGivesEvenPoints)
{
    TControlNet net;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net[i][j] = {36.0 * i, 36.0 * j, 0};
    const TBezierNet b = BezierFormOf(net);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_DOUBLE_EQ(b.B[i][j].X, 1 + i / 3.0);
            EXPECT_DOUBLE_EQ(b.B[i][j].Y, 1 + j / 3.0);
        }
}

} // namespace
