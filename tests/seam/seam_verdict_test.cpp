// The seam report's verdicts on nets whose answers are known without it: nets on polynomials of
// degree 3 or less in the indices are one cubic piece across every seam; a fourth difference
// breaks C3 and nothing else; a tripled row keeps every derivative but folds the surface.
#include "Seam/SeamJson.h"
#include "Seam/SeamMeasure.h"
#include "Seam/SeamTable.h"
#include "platform/arc_tangent.h"
#include "platform/convert.h"
#include "platform/double_text.h"
#include "seam_nets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Returns the verdict line of net's table, without "The join is " and the full stop.
std::string VerdictOf(const TNet& net)
{
    const std::string table = SeamTable(net);
    const size_t at = table.rfind("The join is ");
    EXPECT_NE(at, std::string::npos) << table;
    return table.substr(at + 12, table.size() - at - 12 - 2);
}

// Returns net with rows and columns swapped: the same surface with u and v swapped.
TNet Transposed(const TNet& net)
{
    return NetOf(net.Columns(), net.Rows(), [&](int r, int c) { return net.At(c, r); });
}

// A flat net spaced 0, 1, 2, 3, 5 along its rows: the fourth difference 1 - 4*3 + 6*2 - 4*1 + 0 = ... of
// the X coordinates is 5 - 4*3 + 6*2 - 4*1 + 0 = 1, so only the third derivative jumps.
TNet UnevenFlatNet()
{
    const double xs[5] = {0, 100, 200, 300, 500};
    return NetOf(5, 4, [&](int r, int c) { return TPoint3D{xs[r], 100.0 * c, 0}; });
}

struct VerdictCase {
    const char* name;
    TNet net;
    std::string verdict;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

// Each net's verdict, the same with rows and columns swapped (the other family says it).
TEST_P(Verdicts, OfTheNetAndOfItsTranspose)
{
    const VerdictCase& c = GetParam();
    EXPECT_EQ(VerdictOf(c.net), c.verdict);
    const std::string transposed = VerdictOf(Transposed(c.net));
    if (c.verdict.find("crease") == std::string::npos) EXPECT_EQ(transposed, c.verdict);
    else EXPECT_EQ(transposed, "C2, not G1: a crease at u = 0.5 between patches (2, 3) and (2, 4), of 77.3196 degrees");
}

INSTANTIATE_TEST_SUITE_P(
    Nets, Verdicts,
    ::testing::Values(
        // Rounding noise in the derivatives is no jump: these are polynomials of degree <= 3.
        VerdictCase{"FlatEvenlySpaced", NetOf(5, 4, [](int r, int c) { return TPoint3D{100.0 * r, 100.0 * c, 0}; }),
                    "C3 or smoother"},
        VerdictCase{"Saddle", NetOf(6, 6, [](int r, int c) {
                        const double x = -250 + 100 * r, y = -250 + 100 * c;
                        return TPoint3D{x, y, x * y / 250};
                    }),
                    "C3 or smoother"},
        VerdictCase{"Quadratic", NetOf(6, 5, [](int r, int c) {
                        return TPoint3D{100.0 * r, 100.0 * c + 7.0 * r * r, 3.0 * r * r - 2.0 * r * c + 5.0 * c * c};
                    }),
                    "C3 or smoother"},
        VerdictCase{"Cubic", NetOf(6, 7, [](int r, int c) {
                        return TPoint3D{1.0 * r * r * r, 10.0 * c - r, 1.0 * c * c * c + 2.0 * r * c};
                    }),
                    "C3 or smoother"},
        // A fourth difference in the plane: the third derivative jumps, the surface stays flat.
        VerdictCase{"FlatSpaced01235", UnevenFlatNet(), "C2 and G2, not C3"},
        VerdictCase{"Design", DesignNet(), "C2 and G2, not C3"},
        VerdictCase{"Doubled", DoubledNet(), "C2 and G2, not C3"},
        // Every derivative carries over, yet the surface folds: C2 without G1.
        VerdictCase{"Fold", FoldNet(), "C2, not G1: a crease at v = 0.5 between patches (3, 2) and (4, 2), of 77.3196 degrees"}),
    [](const auto& info) { return std::string(info.param.name); });

// The design net's third-derivative jump, and the sizes that put every difference in scale: by
// the triangle inequality the larger side is at least half the difference.
TEST(SeamMeasure, DesignNetJumpAndLengthsOverBothSides)
{
    const TNetMeasure measure = MeasureNet(DesignNet());
    ASSERT_EQ(measure.Families.size(), 1u);
    const TFamilyMeasure& f = measure.Families[0];
    EXPECT_EQ(RealToSignificant(f.Parametric[3].Largest, 6), "12.7567");
    EXPECT_EQ(f.Parametric[3].At.Grid, 20);
    for (const TNet& net : {DesignNet(), FoldNet(), DoubledNet(), UnevenFlatNet(), RandomNet(6, 7, 3), RandomNet(7, 5, 4)})
        for (const TFamilyMeasure& family : MeasureNet(net).Families)
            for (const TSeamFigure& figure : family.Parametric)
                EXPECT_GE(figure.LargestLength, figure.Largest / 2);
}

// The tolerances follow the surface's size: scaled by 2^10 the net keeps every verdict, and
// every figure and tolerance scales with it (exactly: powers of two change no rounding).
TEST(SeamMeasure, TolerancesScaleWithTheExtent)
{
    for (const TNet& net : {UnevenFlatNet(), DesignNet(), FoldNet()}) {
        TNet big = net;
        for (int r = 0; r < net.Rows(); ++r)
            for (int c = 0; c < net.Columns(); ++c) {
                const TPoint3D p = net.At(r, c);
                big.At(r, c) = {p.X * 1024, p.Y * 1024, p.Z * 1024};
            }
        const TNetMeasure a = MeasureNet(net), b = MeasureNet(big);
        EXPECT_EQ(b.Extent, a.Extent * 1024);
        ASSERT_EQ(a.Families.size(), b.Families.size());
        for (size_t i = 0; i < a.Families.size(); ++i) {
            EXPECT_EQ(SeamVerdict({a.Families[i]}), SeamVerdict({b.Families[i]}));
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(b.Families[i].Parametric[k].Tolerance, a.Families[i].Parametric[k].Tolerance * 1024) << k;
            EXPECT_EQ(b.Families[i].Geometric[1].Largest, a.Families[i].Geometric[1].Largest) << "angles keep";
        }
    }
}

// The fold: the crease lies where the tripled row is, both sides' first derivatives vanish
// there, and the limit normals meet at the roof's angle, found from the net's own rows.
TEST(SeamMeasure, FoldCreaseIsTheRoofsAngle)
{
    const TNetMeasure measure = MeasureNet(FoldNet());
    const TFamilyMeasure& rows = measure.Families[0];
    EXPECT_EQ(rows.C, 2);
    EXPECT_EQ(rows.G, 0);
    EXPECT_EQ(rows.LimitNormals, 3 * 21) << "the three seams along the tripled row";
    const TSeamFigure& angle = rows.Geometric[1];
    EXPECT_EQ(angle.At.Seam.Row, 2);
    // Along the ridge at v = 0.5 the surface is symmetric in Y, so each side's limit direction
    // across is that of its third derivative there, within the XZ plane: the first side's from
    // the rows before the ridge (-1, 3, -3, 1) * rows 2..5, the second's from rows 3..6; at
    // v = 0.5 the columns 1..4 weigh 1, 23, 23, 1.
    auto thirdDerivative = [](const TNet& net, int row) {
        const double w[4] = {-1, 3, -3, 1}, b[4] = {1, 23, 23, 1};
        double x = 0, z = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) x += w[i] * b[j] * net.At(row + i, 1 + j).X, z += w[i] * b[j] * net.At(row + i, 1 + j).Z;
        return std::atan2(z, x);
    };
    const TNet net = FoldNet();
    const double expected = std::fabs(thirdDerivative(net, 2) - thirdDerivative(net, 3));
    EXPECT_NEAR(static_cast<double>(angle.Largest), expected, 1e-12);
    EXPECT_EQ(GridText(angle.At.Grid), "0.5");
}

// Parameters print as k/20, patches from 1.
TEST(SeamTable, GridValuesAsTwentieths)
{
    EXPECT_EQ(GridText(0), "0");
    EXPECT_EQ(GridText(1), "0.05");
    EXPECT_EQ(GridText(4), "0.2");
    EXPECT_EQ(GridText(10), "0.5");
    EXPECT_EQ(GridText(19), "0.95");
    EXPECT_EQ(GridText(20), "1");
}

// The program's arc tangent against the library's, and its exact cases.
TEST(ArcTangent, AgreesWithTheLibraryToAFewUnitsInTheLastPlace)
{
    EXPECT_EQ(ArcTangent2(0, 1), 0);
    EXPECT_EQ(ArcTangent2(0, 0), 0);
    EXPECT_EQ(ArcTangent2(0, -1), kPi);
    EXPECT_EQ(ArcTangent2(1, 0), kPi / 2);
    EXPECT_EQ(ArcTangent2(-1, 0), -kPi / 2);
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (static_cast<double>(seed >> 8) / (1 << 24)) * 2 - 1;
    };
    for (int n = 0; n < 20000; ++n) {
        const double y = next() * std::pow(10.0, (n % 13) - 6), x = next();
        const double expected = std::atan2(y, x);
        EXPECT_NEAR(ArcTangent2(y, x), expected, 4 * std::ldexp(1.0, -52) * std::max(1e-300, std::fabs(expected)))
            << y << ", " << x;
    }
    const double a[3] = {1, 0, 0}, b[3] = {1, 1e-9, 0}, c[3] = {-1, 0, 0};
    EXPECT_NEAR(AngleBetween(a, b), 1e-9, 1e-24);
    EXPECT_EQ(AngleBetween(a, c), kPi);
    EXPECT_EQ(Degrees(kPi), 180);
}

// The JSON holds the same figures as the table, full precision, and the verdicts.
TEST(SeamJson, HoldsTheTablesFiguresAndVerdicts)
{
    const std::string json = SeamJson(FoldNet());
    EXPECT_EQ(json.substr(0, 44), "{\"report\": \"patchjoin seams\", \"version\": 1,\n");
    EXPECT_NE(json.find("\"net\": {\"rows\": 9, \"columns\": 6}"), std::string::npos);
    EXPECT_NE(json.find("\"verdict\": \"C2, not G1: a crease at v = 0.5 between patches (3, 2) and (4, 2), of 77.3196 degrees\"}\n"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"family\": \"columns\""), std::string::npos);
    EXPECT_NE(json.find("\"limit_normals\": 63"), std::string::npos);
    EXPECT_NE(json.find("\"at\": {\"along\": 0.5, \"grid\": 10, \"first_patch\": [3, 2], \"second_patch\": [4, 2]}"),
              std::string::npos);
    const std::string one = SeamJson(RandomNet(4, 4, 6));
    EXPECT_EQ(one, "{\"report\": \"patchjoin seams\", \"version\": 1,\n  \"net\": {\"rows\": 4, \"columns\": 4}, \"extent\": " +
                       ShortestDoubleText(StoreDouble(DrawnExtent(RandomNet(4, 4, 6)))) +
                       ",\n  \"families\": [],\n  \"c\": null, \"g\": null, \"verdict\": null}\n");
}

} // namespace
