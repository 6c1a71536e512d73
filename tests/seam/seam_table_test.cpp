// The seams of nets of any size: across every seam the position and the first two derivatives
// carry over, and the jump of the third is the net's fourth difference across it.
#include "Seam/Seam.h"
#include "Seam/SeamTable.h"
#include "ControlPanel/Surface.h"
#include "seam_nets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The unscaled uniform cubic B-spline basis at t (it sums to 6).
long double UnscaledBasis(int b, long double t)
{
    const long double s = 1 - t;
    const long double values[4] = {s * s * s, 3 * t * t * t - 6 * t * t + 4, -3 * t * t * t + 3 * t * t + 3 * t + 1,
                                   t * t * t};
    return values[b];
}

// Returns the point (r, c) of net, with the roles of rows and columns swapped for Columns.
TPoint3D At(const TNet& net, TSeamFamily family, int across, int along)
{
    return family == TSeamFamily::Rows ? net.At(across, along) : net.At(along, across);
}

// Returns the jump of the third derivative across the seam after patch row (or column) i of
// the family, at patch k along it and parameter t along it, from the net's fourth difference
// (-1, 4, -6, 4, -1) of the five rows (or columns) i..i+4: the third derivative's weights
// (-1, 3, -3, 1) * 6/36 on rows i..i+3 minus the same on rows i+1..i+4.
long double FourthDifferenceJump(const TNet& net, TSeamFamily family, int i, int k, long double t)
{
    const int weights[5] = {-1, 4, -6, 4, -1};
    long double x = 0, y = 0, z = 0;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 4; ++b) {
            const TPoint3D p = At(net, family, i + a, k + b);
            const long double w = weights[a] * UnscaledBasis(b, t) * 6 / (36.0L * 36.0L);
            x += w * p.X;
            y += w * p.Y;
            z += w * p.Z;
        }
    return std::sqrt(x * x + y * y + z * z);
}

struct NetCase {
    const char* name;
    TNet net;
};

class SeamsOfNets : public ::testing::TestWithParam<NetCase> {};

TEST_P(SeamsOfNets, ThirdDerivativeJumpIsTheFourthDifferenceAndTheRestCarriesOver)
{
    const TNet& net = GetParam().net;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns}) {
        const bool rows = family == TSeamFamily::Rows;
        const int across = (rows ? net.Rows() : net.Columns()) - 4, along = (rows ? net.Columns() : net.Rows()) - 3;
        long double largest = 0;
        int atI = 0, atK = 0;
        double atT = 0;
        for (int i = 0; i < across; ++i)
            for (int k = 0; k < along; ++k)
                for (const double grid : GridParameters()) {
                    const double t = static_cast<double>(Extended{Real48(grid)}); // the parameter as evaluated
                    const long double jump = FourthDifferenceJump(net, family, i, k, t);
                    if (jump > largest) largest = jump, atI = i, atK = k, atT = t;
                }
        const TSeamDifferences d = FamilyDifferences(net, family);
        const std::string family_name = rows ? "rows" : "columns";
        for (int q = 0; q < 3; ++q) EXPECT_EQ(d[q].Largest, 0) << family_name << ", quantity " << q;
        // A net on one cubic leaves only the rounding of the derivatives' sums.
        const double tolerance = 1e-12 * std::max(1.0, static_cast<double>(d[3].LargestLength));
        EXPECT_NEAR(static_cast<double>(d[3].Largest), static_cast<double>(largest), tolerance) << family_name;
        if (largest <= tolerance) continue; // no jump: no place where it is largest
        EXPECT_EQ(rows ? d[3].Seam.Row : d[3].Seam.Column, atI) << family_name;
        EXPECT_EQ(rows ? d[3].Seam.Column : d[3].Seam.Row, atK) << family_name;
        EXPECT_NEAR(d[3].At, atT, 1e-12) << family_name;
    }
}

// A net on one cubic in the row index and one in the column index is one cubic piece in
// both directions: no seam has a jump, even in the third derivative.
TNet CubicNet()
{
    return NetOf(6, 7, [](int r, int c) { return TPoint3D{1.0 * r * r * r, 10.0 * c - r, 1.0 * c * c * c + 2.0 * r * c}; });
}

INSTANTIATE_TEST_SUITE_P(
    Nets, SeamsOfNets,
    ::testing::Values(NetCase{"Design", DesignNet()}, NetCase{"Random5x4", RandomNet(5, 4, 1)},
                      NetCase{"Random4x5", RandomNet(4, 5, 2)}, NetCase{"Random6x7", RandomNet(6, 7, 3)},
                      NetCase{"Random7x5", RandomNet(7, 5, 4)}, NetCase{"Random4x4", RandomNet(4, 4, 5)},
                      NetCase{"Cubic6x7", CubicNet()}),
    [](const auto& info) { return std::string(info.param.name); });

// The design net's table, whole: a fault in any column or line shows here.
TEST(SeamTable, DesignNetTable)
{
    EXPECT_EQ(SeamTable(DesignNet()),
              "In the drawn surface's units (the net scaled by 1/36); the surface's extent, the diagonal of its\n"
              "bounding box, is 8.26736.\n"
              "\n"
              "Patch 1 at u = 1 against patch 2 at u = 0, at the 21 grid values of v along their boundary\n"
              "\n"
              "parametric, C0 to C3     largest length  largest difference  counts as 0 to  at v   between patches\n"
              "position                 2.82223         0                   8.26736e-09     -      -\n"
              "1st derivative in u      3.47562         0                   3.48388e-09     -      -\n"
              "2nd derivative in u      2.32221         0                   2.33048e-09     -      -\n"
              "3rd derivative in u      13              12.7567             1.30083e-08     1      (1, 1) and (2, 1)\n"
              "\n"
              "geometric, G0 to G2      largest size    largest difference  counts as 0 to  at v   between patches\n"
              "G0 gap                   -               0                   8.26736e-09     -      -\n"
              "G1 normals' angle, deg   -               0                   5.72958e-06     -      -\n"
              "G2 curvature across      0.175799        0                   2.38165e-07     -      -\n"
              "G1 compares the sides' normals (a side's limit normal where its derivative across vanishes), G2\n"
              "their normal curvatures across the seam, perpendicular to the boundary; a curvature difference\n"
              "counts as 0 to 1e-06 x (the larger of the two + 1 / extent), here given where it is largest.\n"
              "\n"
              "The join is C2 and G2, not C3.\n");
}

struct TableCase {
    const char* name;
    TNet net;
    std::vector<std::string> present, absent;
};

class SeamTableText : public ::testing::TestWithParam<TableCase> {};

TEST_P(SeamTableText, HasABlockForEachFamilyWithSeams)
{
    const TableCase& c = GetParam();
    const std::string table = SeamTable(c.net);
    for (const std::string& text : c.present) EXPECT_NE(table.find(text), std::string::npos) << text << "\n" << table;
    for (const std::string& text : c.absent) EXPECT_EQ(table.find(text), std::string::npos) << text << "\n" << table;
}

INSTANTIATE_TEST_SUITE_P(
    Nets, SeamTableText,
    ::testing::Values(
        TableCase{"OnePatch", RandomNet(4, 4, 6),
                  {"The net of 4 rows and 4 columns makes one patch: it has no seam to measure.\n"},
                  {"quantity", "The join"}},
        TableCase{"TwoPatchesSideBySide", RandomNet(4, 5, 7),
                  {"Patch 1 at v = 1 against patch 2 at v = 0, at the 21 grid values of u", "3rd derivative in v ",
                   "at u ", "The join is C2 and G2, not C3.\n"},
                  {"derivative in u", "Between"}},
        TableCase{"OnlyColumnSeams", RandomNet(4, 7, 8),
                  {"Between columns of patches: patch (i, j) at v = 1 against patch (i, j + 1) at v = 0",
                   "along each of the 3 shared boundaries", "between patches\n", "The join is C2 and G2, not C3.\n"},
                  {"Between rows"}},
        TableCase{"BothFamilies", RandomNet(6, 7, 9),
                  {"Between rows of patches: patch (i, j) at u = 1 against patch (i + 1, j) at u = 0",
                   "along each of the 8 shared boundaries", "3rd derivative in u ",
                   "Between columns of patches", "along each of the 9 shared boundaries", "3rd derivative in v "},
                  {"Patch 1"}},
        // The basis weights of a point of a patch are at least 0 and sum to 1/36: no drawn point overflows.
        TableCase{"HugeCoordinates", NetOf(5, 4, [](int r, int c) { return TPoint3D{1.7e308, 1.7e308 * (r % 2), 1.0 * c}; }),
                  {"The join is C2 and G2, not C3.\n"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the largest difference lies: the seam named by its two patches and the parameter along it.
TEST(SeamTable, NamesTheSeamOfTheLargestJump)
{
    // A plane of 6 x 4 points but for one raised point in row 3, column 1. The fourth difference
    // across the rows weighs row 3 by 4 on the seam of rows 0..4 and by -6 on that of rows 1..5,
    // so the largest jump lies between patches (1, 0) and (2, 0), where column 1's weight in v,
    // 3v^3 - 6v^2 + 4, is largest: at v = 0.
    TNet net = NetOf(6, 4, [](int r, int c) { return TPoint3D{100.0 * r, 100.0 * c, 0}; });
    net.At(3, 1).Z = 360;
    const std::string table = SeamTable(net);
    const size_t at = table.find("3rd derivative in u ");
    ASSERT_NE(at, std::string::npos) << table;
    const std::string line = table.substr(at, table.find('\n', at) - at);
    // The jump: 6/36 * 4/36 * 6 * 360 = 40; patches are counted from 1.
    EXPECT_EQ(line.substr(41, 3), "40 ") << table;
    EXPECT_EQ(line.substr(line.size() - 24), "0      (2, 1) and (3, 1)") << table;
}

} // namespace
