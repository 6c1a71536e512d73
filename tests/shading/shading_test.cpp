// The shaded and analysis modes against known surfaces: a plane, a cylinder, a paraboloid and
// its mirror image; hidden lines of a folded net against a drawing of its near sheet alone; the
// design net's stripes across its seam and the stripes that break at a fold.
#include "Shading/ColourMap.h"
#include "Shading/Legend.h"
#include "Shading/Shading.h"

#include "Continuity/BezierForm.h"
#include "Formats/NetFile.h"
#include "Interaction/Document.h"
#include "ControlPanel/Surface.h"
#include "seam_nets.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

// The program headless, drawing with a shading of its own.
class Shaded : public ::testing::Test {
protected:
    Shaded() { program.SetSurface(&shading); }

    // Draws net in mode with the view's texts; returns the fault's message or "".
    std::string Draw(const TNet& net, TShadeMode mode, TPanelInputs inputs = {}, int stripes = kDefaultStripes)
    {
        TShadeSettings settings;
        settings.Mode = mode;
        settings.Stripes = stripes;
        shading.SetSettings(settings);
        program.SetNet(net);
        program.SetInputs(inputs);
        return program.ClickStart();
    }
    const TBitmap& Picture() const { return program.Picture(); }
    // Returns the colour of pixel (x, y).
    Rgb At(int x, int y) const
    {
        const uint8_t* p = program.Picture().ScanLine(y) + 3 * x;
        return {p[2], p[1], p[0]};
    }
    // Returns whether (x, y) lies in the legend's box.
    bool InLegend(int x, int y) const
    {
        const TBitmap& b = program.Picture();
        return x >= b.Width() - kLegendMargin - kLegendWidth && y >= b.Height() - kLegendMargin - kLegendHeight;
    }
    // Returns the colours of the covered pixels outside the legend, and how often each.
    std::map<Rgb, int> CoveredColours() const
    {
        std::map<Rgb, int> colours;
        const TSurfaceRaster& r = shading.Raster();
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (r.At(x, y).Patch >= 0 && !InLegend(x, y)) ++colours[At(x, y)];
        return colours;
    }
    // Returns whether covered pixel (x, y) has an uncovered one left, right, above or below it:
    // Zebra draws its outline there.
    bool OnSilhouette(int x, int y) const
    {
        const TSurfaceRaster& r = shading.Raster();
        auto uncovered = [&](int i, int j) { return i >= 0 && j >= 0 && i < r.Width() && j < r.Height() && r.At(i, j).Patch < 0; };
        return r.At(x, y).Patch >= 0 && (uncovered(x - 1, y) || uncovered(x + 1, y) || uncovered(x, y - 1) || uncovered(x, y + 1));
    }
    // Returns the colours of the covered pixels inside the silhouette, with their counts.
    std::map<Rgb, int> InsideColours() const
    {
        std::map<Rgb, int> colours;
        const TSurfaceRaster& r = shading.Raster();
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (r.At(x, y).Patch >= 0 && !OnSilhouette(x, y) && !InLegend(x, y)) ++colours[At(x, y)];
        return colours;
    }
    // Returns the colours of the pixels on the silhouette, with their counts.
    std::map<Rgb, int> SilhouetteColours() const
    {
        std::map<Rgb, int> colours;
        const TSurfaceRaster& r = shading.Raster();
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x)
                if (OnSilhouette(x, y)) ++colours[At(x, y)];
        return colours;
    }
    int Covered() const
    {
        int n = 0;
        for (const auto& [colour, count] : CoveredColours()) n += count;
        return n;
    }

    THeadlessProgram program;
    TShading shading;
};

// A plane z = 0.5 x - 0.25 y over an uneven grid: one normal everywhere.
TNet FlatNet()
{
    return NetOf(5, 6, [](int r, int c) {
        const double x = 45.0 * r - 90 + 3 * c, y = 40.0 * c - 100 + 2 * r * r;
        return TPoint3D{x, y, 0.5 * x - 0.25 * y};
    });
}

// A cylinder: each row the same curve, shifted along (60, 10, 0).
TNet CylinderNet()
{
    constexpr double kCurve[6] = {0, 50, 20, 80, 10, 60};
    return NetOf(5, 6, [&](int r, int c) { return TPoint3D{60.0 * r - 120, 55.0 * c - 140 + 10 * r, kCurve[c]}; });
}

// A net sampled from z = (x^2 + y^2) / c (in the drawn surface's units, sign flips it): uniform
// B-splines reproduce quadratics, so the surface is that paraboloid moved up by a constant.
constexpr double kParaboloidC = 4;
TNet ParaboloidNet(double sign)
{
    return NetOf(6, 6, [&](int r, int c) {
        const double x = 0.4 * (r - 2.5), y = 0.4 * (c - 2.5);
        return TPoint3D{36 * x, 36 * y, sign * 36 * (x * x + y * y) / kParaboloidC};
    });
}

struct RoundCase {
    double x;
    int mantissa, exponent;
    const char* text;
};

TEST(RoundNumber, IsTheSmallestOneTwoOrFiveTimesAPowerOfTenAtOrAbove)
{
    for (const RoundCase& c : {RoundCase{0.37, 5, -1, "0.5"}, {1, 1, 0, "1"}, {1.0000001, 2, 0, "2"}, {2, 2, 0, "2"},
                               {4.2, 5, 0, "5"}, {5.5, 1, 1, "10"}, {0.0007, 1, -3, "0.001"}, {3.1e-9, 5, -9, "5e-9"},
                               {1.9e7, 2, 7, "2e7"}, {0.1, 1, -1, "0.1"}, {123456, 2, 5, "200000"}}) {
        const TRoundNumber r = RoundNumberAbove(c.x);
        EXPECT_EQ(r.Mantissa, c.mantissa) << c.x;
        EXPECT_EQ(r.Exponent, c.exponent) << c.x;
        EXPECT_EQ(r.Text(), c.text) << c.x;
        EXPECT_GE(r.Value(), c.x);
    }
}

TEST(ColourMaps, AreWhiteAtZeroAndOrderedByLightness)
{
    auto rgb = [](TColour c) { return Rgb(c.R, c.G, c.B); };
    EXPECT_EQ(rgb(DivergingColour(0)), Rgb(255, 255, 255));
    auto lightness = [](TColour c) { return 299 * c.R + 587 * c.G + 114 * c.B; };
    for (int k = 1; k <= 100; ++k) {
        const double t = k / 100.0, s = (k - 1) / 100.0;
        EXPECT_LE(lightness(DivergingColour(t)), lightness(DivergingColour(s))) << t;
        EXPECT_LE(lightness(DivergingColour(-t)), lightness(DivergingColour(-s))) << t;
        EXPECT_GT(DivergingColour(t).R, DivergingColour(t).B) << t;
        EXPECT_LT(DivergingColour(-t).R, DivergingColour(-t).B) << t;
        EXPECT_GE(lightness(SequentialColour(t)), lightness(SequentialColour(s))) << t;
    }
    EXPECT_EQ(rgb(DivergingColour(7)), rgb(DivergingColour(1)));
    EXPECT_EQ(rgb(SequentialColour(-1)), rgb(SequentialColour(0)));
}

TEST(PatchGeometry, OfTheParaboloidIsItsClosedFormAtTheVertex)
{
    // Patch (1, 1) takes rows and columns 1..4, whose middle (u = v = 0.5) is x = y = 0: there
    // the surface (x, y, (x^2 + y^2)/c + const) has K = 4/c^2, |H| = 2/c, both kappa 2/c; H's sign
    // is the paraboloid's times the normal's z.
    for (double sign : {1.0, -1.0}) {
        const TNet net = ParaboloidNet(sign);
        TControlNet patch;
        ResetNetFrom(patch, net, 1, 1);
        const TSurfaceGeometry g = GeometryOf(TPatchDerivatives(patch).At(0.5, 0.5, true), true);
        ASSERT_TRUE(g.Regular);
        EXPECT_NEAR(g.K, 4 / (kParaboloidC * kParaboloidC), 1e-12);
        EXPECT_NEAR(g.H, sign * 2 / kParaboloidC * (g.Normal.Z > 0 ? 1 : -1), 1e-12);
        // Both principal curvatures are equal there: the root of H^2 - K, a rounding error of
        // about 1e-17, comes out near 1e-8.
        EXPECT_NEAR(g.MaxAbsKappa, 2 / kParaboloidC, 1e-7);
        EXPECT_NEAR(std::fabs(g.Normal.Z), 1, 1e-12);
    }
}

TEST_F(Shaded, AFlatNetShowsOneBandOneLevelAndZeroCurvature)
{
    const TNet net = FlatNet();
    ASSERT_EQ(Draw(net, TShadeMode::Zebra), "");
    ASSERT_GT(Covered(), 2000);
    EXPECT_EQ(InsideColours().size(), 1u); // and its outline on the silhouette (ZebraOutlinesTheSilhouette)
    // Isophotes: the patches' two colours at one brightness, no line between levels.
    ASSERT_EQ(Draw(net, TShadeMode::Isophotes, {}, 64), "");
    EXPECT_EQ(CoveredColours().size(), 2u);
    for (TShadeMode mode : {TShadeMode::Gauss, TShadeMode::Mean, TShadeMode::MaxCurv}) {
        ASSERT_EQ(Draw(net, mode), "");
        const TColour zero = mode == TShadeMode::MaxCurv ? SequentialColour(0) : DivergingColour(0);
        const std::map<Rgb, int> colours = CoveredColours();
        ASSERT_EQ(colours.size(), 1u) << static_cast<int>(mode);
        EXPECT_EQ(colours.begin()->first, Rgb(zero.R, zero.G, zero.B));
        ASSERT_TRUE(shading.LastRange());
        EXPECT_TRUE(shading.LastRange()->AllZero);
        EXPECT_EQ(LegendTexts(mode, *shading.LastRange()).Middle, "all 0");
    }
}

// Zebra's white stripes would run into the white background: a black outline, one pixel wide,
// keeps the silhouette; inside it the stripes are as before, and no other mode draws it.
TEST_F(Shaded, ZebraOutlinesTheSilhouette)
{
    struct Case {
        TNet net;
        TPanelInputs view;
        const char* why;
    };
    for (const Case& c : {Case{DesignNet(), {}, "the design net"}, Case{FlatNet(), {}, "a plane: one band, white or black"},
                          Case{DesignNet(), {"-3", "3", "-2", "200", "60"}, "the design net from behind"}}) {
        ASSERT_EQ(Draw(c.net, TShadeMode::Zebra, c.view), "") << c.why;
        const std::map<Rgb, int> outline = SilhouetteColours();
        ASSERT_EQ(outline.size(), 1u) << c.why;
        EXPECT_EQ(outline.begin()->first, Rgb(0, 0, 0)) << c.why;
        EXPECT_GT(outline.begin()->second, 300) << c.why;
        const std::map<Rgb, int> inside = InsideColours();
        for (const auto& [colour, count] : inside)
            EXPECT_TRUE(colour == Rgb(0, 0, 0) || colour == Rgb(255, 255, 255) || colour == Rgb(128, 128, 128)) << c.why;
    }
    // The plane's one band is white: the outline alone shows its edge against the background.
    ASSERT_EQ(Draw(FlatNet(), TShadeMode::Zebra), "");
    ASSERT_EQ(InsideColours().size(), 1u);
    EXPECT_EQ(InsideColours().begin()->first, Rgb(255, 255, 255));
    // The shaded modes keep their colours up to the silhouette.
    ASSERT_EQ(Draw(DesignNet(), TShadeMode::Shaded), "");
    EXPECT_EQ(SilhouetteColours().count(Rgb(0, 0, 0)), 0u);
    ASSERT_EQ(Draw(DesignNet(), TShadeMode::Isophotes), "");
    EXPECT_EQ(SilhouetteColours().count(Rgb(0, 0, 0)), 0u);
}

TEST_F(Shaded, ACylinderHasNoGaussianCurvatureAndStraightStripes)
{
    const TNet net = CylinderNet();
    ASSERT_EQ(Draw(net, TShadeMode::Gauss), "");
    ASSERT_GT(Covered(), 10000);
    const std::map<Rgb, int> colours = CoveredColours();
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_EQ(colours.begin()->first, Rgb(255, 255, 255));
    ASSERT_EQ(Draw(net, TShadeMode::Mean), "");
    EXPECT_GT(CoveredColours().size(), 20u); // it does bend, across its rulings
    // The stripes run along the rulings (u): ordered by the net's v, the covered pixels change
    // colour only where they cross from one stripe into the next.
    ASSERT_EQ(Draw(net, TShadeMode::Zebra), "");
    std::vector<std::pair<double, Rgb>> byV;
    const TSurfaceRaster& r = shading.Raster();
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            if (const TPixelSample& s = r.At(x, y); s.Patch >= 0 && !OnSilhouette(x, y))
                byV.push_back({s.Patch % r.PatchColumns() + s.V, At(x, y)});
    std::sort(byV.begin(), byV.end());
    int changes = 0;
    for (size_t i = 1; i < byV.size(); ++i) changes += byV[i].second != byV[i - 1].second;
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 60);
    // The design net's stripes are not straight along its rows: the same count is in the thousands.
    ASSERT_EQ(Draw(DesignNet(), TShadeMode::Zebra), "");
    byV.clear();
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x)
            if (const TPixelSample& s = r.At(x, y); s.Patch >= 0) byV.push_back({s.V, At(x, y)});
    std::sort(byV.begin(), byV.end());
    changes = 0;
    for (size_t i = 1; i < byV.size(); ++i) changes += byV[i].second != byV[i - 1].second;
    EXPECT_GT(changes, 1000);
}

TEST_F(Shaded, AParaboloidBendsOneWayEverywhereAndItsMirrorTheOther)
{
    auto side = [&](TShadeMode mode, double sign) {
        EXPECT_EQ(Draw(ParaboloidNet(sign), mode, {"-3", "3", "-2", "30", "40"}), "");
        int red = 0, blue = 0, other = 0;
        for (const auto& [c, n] : CoveredColours()) {
            const auto [R, G, B] = c;
            (R > B ? red : R < B ? blue : other) += n;
        }
        EXPECT_GT(red + blue, 3000);
        EXPECT_EQ(other, 0);
        return red > 0 && blue > 0 ? 0 : red > 0 ? 1 : -1;
    };
    EXPECT_EQ(side(TShadeMode::Gauss, 1), 1);
    EXPECT_EQ(side(TShadeMode::Gauss, -1), 1);
    const int up = side(TShadeMode::Mean, 1), down = side(TShadeMode::Mean, -1);
    EXPECT_NE(up, 0);
    EXPECT_EQ(down, -up);
}

// A net folded over itself: a lower sheet (rows 0..4, z = 0), a bend beyond its end, and an upper
// sheet (rows 6..10, z = 100) back over it; each sheet planar where its patches lie wholly in it.
TNet FoldedNet()
{
    constexpr double kX[11] = {0, 75, 150, 225, 300, 375, 300, 225, 150, 75, 0};
    return NetOf(11, 4, [&](int r, int c) { return TPoint3D{kX[r] - 150, 100.0 * c - 150, r < 5 ? 0.0 : r == 5 ? 50.0 : 100.0}; });
}

TEST_F(Shaded, HiddenLinesShowNoPixelOfTheFarSheetWhereTheNearOneCoversIt)
{
    // Seen from above, where the upper sheet's last two patches (rows 6..10, planar) lie, the
    // picture holds exactly the wireframe of those two patches drawn alone: the lower sheet's
    // isolines, farther along the view in every such pixel (z = 0 against 100/36), are hidden.
    const TPanelInputs view{"-4", "4", "-4", "30", "80"};
    const TNet net = FoldedNet();
    TNet upper(5, 4);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) upper.At(r, c) = net.At(r + 6, c);
    ASSERT_EQ(Draw(upper, TShadeMode::Wireframe, view), "");
    const TBitmap alone = Picture();
    ASSERT_EQ(Draw(net, TShadeMode::Wireframe, view), "");
    const TBitmap wireframe = Picture();
    ASSERT_EQ(Draw(net, TShadeMode::Hidden, view), "");
    // The upper sheet's patches (6 and 7 of the net) span u from the middle of row 7 to that of
    // row 9 (x = 225 .. 75, its B-spline's ends) and v from column 1's to column 2's (y = -50 .. 50),
    // at z = 100; inside them by two pixels, from the same projection.
    TDraw3D& v = program.View();
    auto pixel = [&](double x, double y) {
        const TPoint2D p = v.Project({x / 36, y / 36, 100.0 / 36});
        return std::pair<double, double>{static_cast<double>(v.PlaceX(p.X)), static_cast<double>(v.PlaceY(p.Y))};
    };
    const std::pair<double, double> corners[4] = {pixel(-75, -50), pixel(75, -50), pixel(75, 50), pixel(-75, 50)};
    auto inside = [&](double x, double y) {
        int above = 0, below = 0;
        for (int k = 0; k < 4; ++k) {
            const auto [ax, ay] = corners[k];
            const auto [bx, by] = corners[(k + 1) % 4];
            const double distance = ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::hypot(bx - ax, by - ay);
            above += distance >= 2;
            below += distance <= -2;
        }
        return above == 4 || below == 4;
    };
    int region = 0, differ = 0, differWire = 0;
    for (int y = 0; y < alone.Height(); ++y)
        for (int x = 0; x < alone.Width(); ++x) {
            if (!inside(x, y)) continue;
            ++region;
            const uint8_t* a = alone.ScanLine(y) + 3 * x;
            const uint8_t* h = Picture().ScanLine(y) + 3 * x;
            const uint8_t* w = wireframe.ScanLine(y) + 3 * x;
            differ += a[0] != h[0] || a[1] != h[1] || a[2] != h[2];
            differWire += a[0] != w[0] || a[1] != w[1] || a[2] != w[2];
        }
    ASSERT_GT(region, 3000);
    EXPECT_EQ(differ, 0);
    EXPECT_GT(differWire, 200); // the wireframe shows the lower sheet through the upper one
}

// The positions along a curve of the picture's colour changes: the curve given by its pixel
// places, sampled every pixel of its length.
std::vector<double> EdgesAlong(const TBitmap& picture, const std::vector<std::pair<double, double>>& curve)
{
    std::vector<double> edges;
    double s = 0;
    int last = -1;
    for (size_t i = 0; i + 1 < curve.size(); ++i) {
        const auto [ax, ay] = curve[i];
        const auto [bx, by] = curve[i + 1];
        const double length = std::hypot(bx - ax, by - ay);
        const int steps = std::max(1, static_cast<int>(length * 4));
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            const int x = static_cast<int>(std::lround(ax + (bx - ax) * t)), y = static_cast<int>(std::lround(ay + (by - ay) * t));
            if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) continue;
            const int white = picture.ScanLine(y)[3 * x] > 128;
            if (last >= 0 && white != last) edges.push_back(s + length * t);
            last = white;
        }
        s += length;
    }
    return edges;
}

// How the stripes' edges run across the boundary u = 1 of patch (i, j) of net, measured on the
// zebra picture: for each edge crossing the boundary, where lines beside the boundary (at
// offsets of 3 to 9 pixels on each side, across it) meet it, extrapolated to the boundary from
// each side; returns the largest jump between the two sides and the largest change of slope.
struct TEdgeRun {
    double Jump = 0, Bend = 0;
    int Edges = 0;
};

TEdgeRun StripesAcross(const TDraw3D& view, const TBitmap& picture, const TNet& net, int i, int j, double from, double to)
{
    TControlNet patch;
    ResetNetFrom(patch, net, i, j);
    auto place = [&](double u, double v) {
        TPoint3D P;
        PatchPointOf(patch, P, u, v);
        const TPoint2D p = view.Project(P);
        return std::pair<double, double>{static_cast<double>(view.PlaceX(p.X)), static_cast<double>(view.PlaceY(p.Y))};
    };
    // The boundary and, across it, the direction of the isolines of constant v in pixels.
    std::vector<std::pair<double, double>> boundary, across;
    for (int k = 0; k <= 400; ++k) {
        const double v = from + (to - from) * k / 400;
        boundary.push_back(place(1, v));
        const auto [x0, y0] = place(0.98, v);
        const auto [x1, y1] = boundary.back();
        const double d = std::hypot(x1 - x0, y1 - y0);
        across.push_back({(x1 - x0) / d, (y1 - y0) / d});
    }
    std::map<int, std::vector<double>> edges; // by offset
    for (int offset : {-9, -8, -7, -6, -5, -4, -3, 3, 4, 5, 6, 7, 8, 9}) {
        std::vector<std::pair<double, double>> line;
        for (size_t k = 0; k < boundary.size(); ++k)
            line.push_back({boundary[k].first + offset * across[k].first, boundary[k].second + offset * across[k].second});
        edges[offset] = EdgesAlong(picture, line);
    }
    // Follow each edge of the offset nearest the boundary outward on both sides.
    TEdgeRun run;
    for (double start : edges[3]) {
        auto follow = [&](int sign, double begin, std::vector<double>& track) {
            double at = begin;
            for (int o = 3; o <= 9; ++o) {
                double best = 1e9;
                for (double e : edges[sign * o])
                    if (std::fabs(e - at) < std::fabs(best - at)) best = e;
                if (std::fabs(best - at) > 4) return false;
                track.push_back(at = best);
            }
            return true;
        };
        std::vector<double> above, below;
        if (!follow(1, start, above)) continue;
        double nearest = 1e9;
        for (double e : edges[-3])
            if (std::fabs(e - start) < std::fabs(nearest - start)) nearest = e;
        if (std::fabs(nearest - start) > 4) {
            // The edge ends at the boundary: nothing meets it from the other side.
            run.Jump = std::max(run.Jump, std::fabs(nearest - start));
            ++run.Edges;
            continue;
        }
        if (!follow(-1, nearest, below)) continue;
        // Least-squares lines s(o) on each side, o = 3..9.
        auto fit = [](const std::vector<double>& s, double& slope, double& at0) {
            double so = 0, ss = 0, soo = 0, sos = 0;
            for (int k = 0; k < 7; ++k) {
                const double o = 3 + k;
                so += o;
                ss += s[static_cast<size_t>(k)];
                soo += o * o;
                sos += o * s[static_cast<size_t>(k)];
            }
            slope = (7 * sos - so * ss) / (7 * soo - so * so);
            at0 = (ss - slope * so) / 7;
        };
        double slopeAbove, atAbove, slopeBelow, atBelow;
        fit(above, slopeAbove, atAbove);
        fit(below, slopeBelow, atBelow);
        // Below the boundary the offsets run the other way: -o.
        run.Jump = std::max(run.Jump, std::fabs(atAbove - atBelow));
        run.Bend = std::max(run.Bend, std::fabs(slopeAbove + slopeBelow));
        ++run.Edges;
    }
    return run;
}

TEST_F(Shaded, TheDesignNetsStripesRunOnAcrossItsSeam)
{
    ASSERT_EQ(Draw(DesignNet(), TShadeMode::Zebra, {"-3", "3", "-2", "30", "40"}), "");
    const TEdgeRun run = StripesAcross(program.View(), Picture(), DesignNet(), 0, 0, 0.15, 0.85);
    EXPECT_GE(run.Edges, 4);
    EXPECT_LT(run.Jump, 1.5);
    EXPECT_LT(run.Bend, 0.35);
}

TEST_F(Shaded, TheFoldsStripesJumpAtItsCreaseWithoutANaN)
{
    const TNetReading reading = ParseNet(
#include "fold_net.inc"
    );
    ASSERT_TRUE(reading.Net);
    const TNet& net = *reading.Net;
    const TPanelInputs view{"-10", "10", "-8", "30", "40"};
    for (const TShadeModeRow& row : ShadeModes()) {
        EXPECT_EQ(Draw(net, row.Mode, view), "") << row.Name;
        if (shading.LastRange()) {
            EXPECT_TRUE(std::isfinite(shading.LastRange()->Range)) << row.Name;
        }
    }
    // The crease is the boundary u = 1 of the patches of row 2 (rows 3, 4, 5 of the net are one).
    ASSERT_EQ(Draw(net, TShadeMode::Zebra, view), "");
    const TEdgeRun run = StripesAcross(program.View(), Picture(), net, 2, 1, 0.05, 0.95);
    EXPECT_GE(run.Edges, 1);
    EXPECT_TRUE(run.Jump > 3 || run.Bend > 1) << run.Jump << " " << run.Bend << " " << run.Edges;
    // The shading's brightness jumps there too: the two sides' colours differ along the crease.
    ASSERT_EQ(Draw(net, TShadeMode::Shaded, view), "");
    const TSurfaceRaster& r = shading.Raster();
    double jump = 0;
    for (int y = 0; y + 1 < r.Height(); ++y)
        for (int x = 0; x + 1 < r.Width(); ++x) {
            const TPixelSample &s = r.At(x, y), &t = r.At(x + 1, y);
            if (s.Patch < 0 || t.Patch < 0 || s.Patch / r.PatchColumns() == t.Patch / r.PatchColumns()) continue;
            const int rowS = s.Patch / r.PatchColumns(), rowT = t.Patch / r.PatchColumns();
            if (std::min(rowS, rowT) != 2 || std::max(rowS, rowT) != 3) continue;
            const auto [r1, g1, b1] = At(x, y);
            const auto [r2, g2, b2] = At(x + 1, y);
            jump = std::max<double>(jump, std::abs((r1 + g1 + b1) - (r2 + g2 + b2)) / 3.0);
        }
    EXPECT_GT(jump, 20);
}

TEST_F(Shaded, ANetOfOnePointDrawsNothingButTheOverlays)
{
    const TNet net = NetOf(4, 4, [](int, int) { return TPoint3D{10, 20, 30}; });
    for (const TShadeModeRow& row : ShadeModes()) {
        if (row.Mode == TShadeMode::Wireframe) continue;
        ASSERT_EQ(Draw(net, row.Mode), "") << row.Name;
        EXPECT_EQ(Covered(), 0) << row.Name;
    }
}

TEST_F(Shaded, FaultsWhereTheWireframeFaults)
{
    for (const TPanelInputs& inputs : {TPanelInputs{"1", "1", "0", "30", "20"}, TPanelInputs{"-3", "3", "-2", "0", "20"},
                                       TPanelInputs{"-1e-9", "1e-9", "1", "30", "20"}, TPanelInputs{"-3", "3", "-2", "30", "20"}}) {
        const std::string wire = Draw(DesignNet(), TShadeMode::Wireframe, inputs);
        for (const TShadeModeRow& row : ShadeModes()) EXPECT_EQ(Draw(DesignNet(), row.Mode, inputs), wire) << row.Name << " " << inputs.X1;
    }
}

} // namespace

namespace {

// The design net drawn in zebra with the continuity lab's join broken by settings (none: joined).
class LabShaded : public Shaded {
protected:
    // Draws the design net in zebra with the join broken by settings, or joined; keeps the
    // picture's pixels and each pixel's patch.
    void DrawLab(const std::optional<TBreakSettings>& settings, std::vector<Rgb>& pixels, std::vector<int>& patches)
    {
        program.Document().Lab().Break(settings);
        ASSERT_EQ(Draw(DesignNet(), TShadeMode::Zebra, kView), "");
        pixels.clear();
        patches.clear();
        const TSurfaceRaster& r = shading.Raster();
        for (int y = 0; y < r.Height(); ++y)
            for (int x = 0; x < r.Width(); ++x) {
                pixels.push_back(At(x, y));
                patches.push_back(r.At(x, y).Patch);
            }
    }
    // Returns the number of pixels that differ; fails where one of the first patch's pixels does.
    int Differences(const std::vector<Rgb>& a, const std::vector<int>& pa, const std::vector<Rgb>& b,
                    const std::vector<int>& pb) const
    {
        int differ = 0, firstPatch = 0;
        // Zebra outlines the first patch where a gap uncovers the pixels beside it.
        auto onSilhouette = [](const std::vector<int>& p, size_t i) {
            const size_t w = 500, x = i % w;
            return (x > 0 && p[i - 1] < 0) || (x + 1 < w && p[i + 1] < 0) || (i >= w && p[i - w] < 0) || (i + w < p.size() && p[i + w] < 0);
        };
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) ++differ;
            if (pa[i] == 0 && pb[i] == 0 && onSilhouette(pa, i) == onSilhouette(pb, i)) {
                ++firstPatch;
                EXPECT_EQ(a[i], b[i]) << "pixel " << i % 500 << ", " << i / 500 << " of the first patch";
            }
        }
        EXPECT_GT(firstPatch, 10000);
        return differ;
    }
    const TPanelInputs kView{"-3", "3", "-2", "30", "40"};
};

} // namespace

TEST_F(LabShaded, AtRestTheBezierPatchsDerivativesAreTheBSplines)
{
    // The lab broken by nothing stands in with the Bézier form of the net's own second patch.
    std::vector<Rgb> pixels;
    std::vector<int> patches;
    DrawLab(TBreakSettings{}, pixels, patches);
    ASSERT_EQ(shading.Raster().Patches(), 2);
    const TPatchDerivatives bezier = shading.Raster().Derivatives(1);
    TControlNet second;
    ResetNetFrom(second, DesignNet(), 1, 0);
    const TPatchDerivatives bspline(second);
    struct Case {
        double u, v;
        const char* why;
    };
    for (const Case& c : {Case{0, 0, "the seam's corner"}, Case{0, 0.5, "the seam's middle"}, Case{0.05, 1, "next to the seam, at the edge"},
                          Case{0.5, 0.35, "inside"}, Case{1, 0.25, "the far boundary"}, Case{1, 1, "the far corner"}}) {
        const TPatchJet a = bezier.At(c.u, c.v, true), b = bspline.At(c.u, c.v, true);
        const TVector3 TPatchJet::*parts[] = {&TPatchJet::Su, &TPatchJet::Sv, &TPatchJet::Suu, &TPatchJet::Suv, &TPatchJet::Svv};
        for (const auto part : parts) {
            const TVector3 d = a.*part - b.*part;
            const double scale = 1 + std::sqrt(DotOf(b.*part, b.*part));
            EXPECT_LT(std::sqrt(DotOf(d, d)), 1e-12 * scale) << c.why << " at " << c.u << ", " << c.v;
        }
    }
    // And the pixels they shade are those of the joined net.
    std::vector<Rgb> joined;
    std::vector<int> joinedPatches;
    DrawLab(std::nullopt, joined, joinedPatches);
    int differ = 0;
    for (size_t i = 0; i < pixels.size(); ++i) differ += pixels[i] != joined[i];
    EXPECT_LT(differ, 50);
}

TEST_F(LabShaded, AKinkBreaksTheStripesAtTheSeamAndLeavesTheFirstPatch)
{
    std::vector<Rgb> joined, kinked;
    std::vector<int> joinedPatches, kinkedPatches;
    DrawLab(std::nullopt, joined, joinedPatches);
    TBreakSettings kink;
    kink.Kink = 10;
    DrawLab(kink, kinked, kinkedPatches);
    EXPECT_GT(Differences(joined, joinedPatches, kinked, kinkedPatches), 2000);
    // The joined net's stripes run on across the seam; the kinked one's jump or bend there.
    const TEdgeRun run = StripesAcross(program.View(), Picture(), DesignNet(), 0, 0, 0.15, 0.85);
    EXPECT_GE(run.Edges, 2);
    EXPECT_TRUE(run.Jump > 3 || run.Bend > 1) << run.Jump << " " << run.Bend << " " << run.Edges;
}

TEST_F(LabShaded, AGapLeavesTheFirstPatchsPixels)
{
    std::vector<Rgb> joined, gapped;
    std::vector<int> joinedPatches, gappedPatches;
    DrawLab(std::nullopt, joined, joinedPatches);
    TBreakSettings gap;
    gap.Gap = 0.3;
    DrawLab(gap, gapped, gappedPatches);
    EXPECT_GT(Differences(joined, joinedPatches, gapped, gappedPatches), 500);
}
