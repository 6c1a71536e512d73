// The seam overlay: curvature vectors against a closed form, the combs' tips where that
// curvature puts them, and nets that would fault a careless overlay.
#include "Overlays/SeamOverlay.h"
#include "ControlPanel/Surface.h"
#include "Seam/Curvature.h"
#include "seam_nets.h"
#include "test_support.h"
#include "../extended_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The net (36 a, 36 a^2, 36 b) of point (a, b), a running across family's seams and b along
// them. Uniform B-splines reproduce quadratics: on the patch that starts at a = i the surface is
// (t, t^2 + 1/3, s) with t = i + 1 + (parameter across) and s = k + 1 + (parameter along), so an
// isoline across the seams is the parabola y = x^2 + 1/3.
TNet ParabolaNet(TSeamFamily family, int across, int along)
{
    auto point = [](int a, int b) { return TPoint3D{36.0 * a, 36.0 * a * a, 36.0 * b}; };
    if (family == TSeamFamily::Rows) return NetOf(across, along, point);
    return NetOf(along, across, [&](int r, int c) { return point(c, r); });
}

// Returns the curvature vector of y = x^2 + 1/3 at x: 2 (-2x, 1) / (1 + 4x^2)^2, in (x, y).
TPoint3D ParabolaCurvature(long double x)
{
    const long double d = (1 + 4 * x * x) * (1 + 4 * x * x);
    return {static_cast<double>(-4 * x / d), static_cast<double>(2 / d), 0};
}

struct CurvatureCase {
    const char* name;
    TSeamFamily family;
    int patch; // along the family's direction
    double across, along;
};

class IsolineCurvatureOfAParabola : public ::testing::TestWithParam<CurvatureCase> {};

TEST_P(IsolineCurvatureOfAParabola, IsTheClosedForm)
{
    const CurvatureCase& c = GetParam();
    const TNet net = ParabolaNet(c.family, 6, 5);
    TControlNet patch;
    if (c.family == TSeamFamily::Rows) PatchNetOf(net, c.patch, 1, patch);
    else PatchNetOf(net, 1, c.patch, patch);
    TExtendedPoint kappa;
    ASSERT_TRUE(IsolineCurvature(patch, c.family, c.across, c.along, kappa));
    const TPoint3D expected = ParabolaCurvature(c.patch + 1 + c.across);
    EXPECT_NEAR(ToDouble(kappa.X), expected.X, 1e-15);
    EXPECT_NEAR(ToDouble(kappa.Y), expected.Y, 1e-15);
    EXPECT_NEAR(ToDouble(kappa.Z), 0, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Points, IsolineCurvatureOfAParabola,
    ::testing::Values(CurvatureCase{"RowsAtTheVertexSide", TSeamFamily::Rows, 0, 0, 0.5},
                      CurvatureCase{"RowsAtASeam", TSeamFamily::Rows, 1, 1, 0},
                      CurvatureCase{"RowsInside", TSeamFamily::Rows, 2, 0.25, 1},
                      CurvatureCase{"ColumnsAtASeam", TSeamFamily::Columns, 0, 1, 0.75},
                      CurvatureCase{"ColumnsInside", TSeamFamily::Columns, 1, 0.75, 0.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IsolineCurvature, TripledRowHasNoneAndAStraightIsolineHasZero)
{
    const TNet tripled = NetOf(4, 4, [](int r, int c) { return TPoint3D{100.0 * std::max(r, 2), 100.0 * c, 7.0 * c * c}; });
    const TNet straight = NetOf(4, 4, [](int r, int c) { return TPoint3D{100.0 * r + 3 * c, 100.0 * c, 1.0 / 3 * r}; });
    TControlNet patch;
    TExtendedPoint kappa{1, 1, 1};
    PatchNetOf(tripled, 0, 0, patch);
    EXPECT_FALSE(IsolineCurvature(patch, TSeamFamily::Rows, 0, 0.5, kappa));
    PatchNetOf(straight, 0, 0, patch);
    ASSERT_TRUE(IsolineCurvature(patch, TSeamFamily::Rows, 0.35, 0.5, kappa));
    EXPECT_EQ(kappa.X, 0);
    EXPECT_EQ(kappa.Y, 0);
    EXPECT_EQ(kappa.Z, 0);
}

class SeamOverlayPicture : public ::testing::Test {
protected:
    // Draws net with the seam shown in the view (-1, 5, -1) at 30, 20, and returns the picture.
    const TBitmap& Draw(const TNet& net)
    {
        program.SetInputs({"-1", "5", "-1", "30", "20"});
        program.SetNet(net);
        program.SetShowSeam(true);
        EXPECT_EQ(program.ClickStart(), "");
        return program.Picture();
    }
    // Returns the colour of pixel p of the picture.
    Rgb ColourAt(TPixelPoint p) const
    {
        const uint8_t* row = program.Picture().ScanLine(p.Y);
        return {row[3 * p.X + 2], row[3 * p.X + 1], row[3 * p.X]};
    }
    THeadlessProgram program;
};

Rgb RgbOf(TColour c)
{
    return {c.R, c.G, c.B};
}

class SeamOverlayOfAParabola : public SeamOverlayPicture, public ::testing::WithParamInterface<TSeamFamily> {
protected:
    // Returns the pixel of model point P through the view's own projection and mapping, or
    // none where it is outside the bitmap or too near a pixel's edge to tell.
    std::optional<TPixelPoint> ClearPixel(const TPoint3D& P) const
    {
        const TDraw3D& view = program.View();
        const TPoint2D p = view.Project(P);
        const Extended x = view.PlaceX(p.X), y = view.PlaceY(p.Y);
        const TPixelPoint pixel{RoundToInt32(x), RoundToInt32(y)};
        if (std::abs(ToDouble(x - pixel.X)) > 0.45 || std::abs(ToDouble(y - pixel.Y)) > 0.45 || !view.Draws(pixel, pixel))
            return std::nullopt;
        return pixel;
    }
};

// The tips of the combs of the parabola net lie where the closed-form curvature puts them:
// each hair from its point against the curvature vector, the 90th percentile (nearest rank) of
// the hairs 40 pixels long, none longer than 80; the boundary runs through the patches' common
// points (2, 4 + 1/3, s).
TEST_P(SeamOverlayOfAParabola, CombTipsAndBoundaryLieWhereTheClosedFormPutsThem)
{
    Draw(DesignNet()); // sets up the view: the overlay is drawn alone, on white
    TDraw3D& view = program.View();
    view.ClearImage(255, 255, 255);
    DrawSeamOverlay(view, ParabolaNet(GetParam(), 5, 4));
    auto pixelVector = [&](const TPoint3D& k) {
        const TPoint2D p = view.Project(k);
        return std::hypot(view.ScaleX * p.X, view.ScaleY * p.Y);
    };
    // On the patch that starts at a = i an isoline across the seam runs over t = i + 1 + (the
    // grid); each of the three isolines of a patch has the same hairs.
    std::vector<double> lengths;
    for (int i = 0; i < 2; ++i)
        for (const double u : GridParameters())
            for (int isoline = 0; isoline < 3; ++isoline) lengths.push_back(pixelVector(ParabolaCurvature(i + 1 + u)));
    std::sort(lengths.begin(), lengths.end());
    const double typical = lengths[static_cast<size_t>(std::ceil(0.9 * static_cast<double>(lengths.size()))) - 1];
    const double scale = kTypicalHair / typical;
    EXPECT_LT(lengths.back() * scale, kLongestHair) << "the parabola's hairs need no cut";
    int checked = 0;
    for (const double t : {1.0, 1.5, 2.0, 2.5, 3.0})
        for (const double s : {1.0, 1.5, 2.0}) {
            const TPoint3D k = ParabolaCurvature(t);
            if (const auto tip = ClearPixel({t - scale * k.X, t * t + 1.0 / 3 - scale * k.Y, s})) {
                EXPECT_EQ(ColourAt(*tip), RgbOf(kTipLineColour)) << "t " << t << ", s " << s;
                ++checked;
            }
        }
    EXPECT_GE(checked, 8);
    for (const double s : {1.0, 1.25, 1.5, 1.75, 2.0})
        if (const auto on = ClearPixel({2, 4 + 1.0 / 3, s})) EXPECT_EQ(ColourAt(*on), RgbOf(kSeamColour)) << "s " << s;
}

INSTANTIATE_TEST_SUITE_P(Families, SeamOverlayOfAParabola, ::testing::Values(TSeamFamily::Rows, TSeamFamily::Columns),
                         [](const auto& info) { return std::string(info.param == TSeamFamily::Rows ? "Rows" : "Columns"); });

struct QuietNetCase {
    const char* name;
    TNet net;
    bool hairs; // whether any hair is drawn
};

class SeamOverlayWithoutFault : public SeamOverlayPicture, public ::testing::WithParamInterface<QuietNetCase> {};

// Nets whose combs would divide by zero or overflow draw without a fault; where no curvature
// shows, the combs are left out and the boundaries stay.
TEST_P(SeamOverlayWithoutFault, DrawsTheBoundariesAndNoFault)
{
    const QuietNetCase& c = GetParam();
    const std::map<Rgb, int> colours = ColourCounts(Draw(c.net));
    EXPECT_GT(colours.count(RgbOf(kSeamColour)), 0u);
    EXPECT_EQ(colours.count(RgbOf(kTipLineColour)) > 0, c.hairs);
    EXPECT_EQ(colours.count(RgbOf(kFirstHairColour)) > 0, c.hairs);
}

INSTANTIATE_TEST_SUITE_P(
    Nets, SeamOverlayWithoutFault,
    ::testing::Values(
        QuietNetCase{"Flat", NetOf(6, 6, [](int r, int c) { return TPoint3D{30.0 * r, 30.0 * c, 0}; }), false},
        QuietNetCase{"FlatAndSheared", NetOf(5, 5, [](int r, int c) { return TPoint3D{30.0 * r + 0.1 * c, 30.0 * c, 0.3 * r}; }), false},
        QuietNetCase{"TripledRow",
                     NetOf(6, 5, [](int r, int c) { return TPoint3D{30.0 * std::max(r, 2), 30.0 * c, 5.0 * ((r + c) % 2)}; }), true},
        QuietNetCase{"AllPointsEqual", NetOf(5, 5, [](int, int) { return TPoint3D{36, 36, 36}; }), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Points far beyond the picture, or curvatures far beyond the 64-bit range, fault nothing.
TEST_F(SeamOverlayPicture, HugeAndTinyNetsFaultNothing)
{
    Draw(DesignNet());
    for (const double size : {1e300, 1.7e308, 1e-300, 4.9e-324}) {
        const TNet net = NetOf(6, 5, [&](int r, int c) { return TPoint3D{size * (r / 8.0), size * (c / 8.0), size * ((r * c) % 3 / 2.0)}; });
        EXPECT_EQ(FaultOf([&] { DrawSeamOverlay(program.View(), net); }), "") << size;
    }
}

// The combs' scale reads the typical hair, not the longest: on a gentle bend with one point
// raised far the hairs at the spike are cut at 80 pixels and drawn darker, the rest keeps its
// length, while on the design net none is cut; a larger comb scale draws more hair; a chosen
// seam alone has combs.
TEST_F(SeamOverlayPicture, CombsScaleByTheNinetiethPercentileAndCutTheSpikes)
{
    const TNet spike = NetOf(6, 4, [](int r, int c) { return TPoint3D{100.0 * r, 100.0 * c, 8.0 * r * r + (r == 3 && c == 1 ? 3000 : 0)}; });
    TDraw3D& view = program.View();
    program.SetInputs({"-12", "12", "-12", "30", "20"});
    EXPECT_EQ(program.ClickStart(), "");
    auto overlay = [&](const TNet& net, const TSeamOverlayStyle& style) {
        view.ClearImage(255, 255, 255);
        DrawSeamOverlay(view, net, style);
        return ColourCounts(program.Picture());
    };
    const std::map<Rgb, int> spiked = overlay(spike, {});
    EXPECT_GT(spiked.count(RgbOf(kFirstCutHairColour)) + spiked.count(RgbOf(kSecondCutHairColour)), 0u) << "the spike is cut";
    EXPECT_GT(spiked.at(RgbOf(kFirstHairColour)), 100) << "and the rest stays readable";
    const std::map<Rgb, int> design = overlay(DesignNet(), {});
    EXPECT_EQ(design.count(RgbOf(kFirstCutHairColour)) + design.count(RgbOf(kSecondCutHairColour)), 0u);
    TSeamOverlayStyle longer;
    longer.CombScale = 2;
    const std::map<Rgb, int> twice = overlay(DesignNet(), longer);
    EXPECT_GT(twice.at(RgbOf(kFirstHairColour)) + twice.at(RgbOf(kSecondHairColour)),
              design.at(RgbOf(kFirstHairColour)) + design.at(RgbOf(kSecondHairColour)));
    // One seam of the wave-like random net chosen: fewer hairs, a wider boundary.
    const TNet net = RandomNet(7, 6, 11);
    const std::map<Rgb, int> all = overlay(net, {});
    TSeamOverlayStyle chosen;
    chosen.Chosen = true;
    chosen.Family = 1;
    chosen.Row = 1;
    chosen.Column = 1;
    const std::map<Rgb, int> one = overlay(net, chosen);
    EXPECT_LT(one.at(RgbOf(kFirstHairColour)) * 4, all.at(RgbOf(kFirstHairColour)));
    EXPECT_GT(one.at(RgbOf(kSeamColour)), all.at(RgbOf(kSeamColour)) - 50) << "the chosen boundary is 3 pixels wide";
}

} // namespace
