// The legend (--legend, the view's "Legend") and the axes (--axes, "Show axes"): the legend's rows
// for each state, read back from the picture; both corners inside the bitmap at every size; the
// triad against the axonometry's closed form; nothing outside the corners changes; the renderer
// draws what the view draws.
#include "render_fixture.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "Overlays/NetOverlay.h"
#include "Overlays/PictureLegend.h"
#include "Overlays/SeamOverlay.h"
#include "Overlays/ViewAxes.h"
#include "Shading/Shading.h"
#include "platform/bitmap_font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// One state of the view: what the document shows, and the renderer's arguments for it.
struct State {
    const char* why;
    bool showSeam = false, showNet = false, bezier = false;
    TShadeMode mode = TShadeMode::Wireframe;
    Args args;
};

class LegendTest : public Renderer {
protected:
    // Puts the document into state, at width x height, with the legend and the axes as given.
    void Set(const State& state, bool legend, bool axes, int width = 500, int height = 505)
    {
        program.SetPictureSize(width, height);
        program.SetShowSeam(state.showSeam);
        program.SetShowNet(state.showNet);
        TDocument& d = program.Document();
        d.Lab().SetShowBezier(state.bezier);
        TShadeSettings shade;
        shade.Mode = state.mode;
        d.Shading().SetSettings(shade);
        d.SetShowLegendQuietly(legend);
        d.SetShowAxesQuietly(axes);
    }
    // Returns the picture of state, drawn here.
    Pixels Drawn(const State& state, bool legend, bool axes, int width = 500, int height = 505)
    {
        Set(state, legend, axes, width, height);
        EXPECT_EQ(program.ClickStart(), "");
        return PixelsOf(Picture());
    }
    // Returns the labels of the legend's rows in state.
    std::vector<std::string> Labels(const State& state, bool axes = false)
    {
        Set(state, true, axes);
        EXPECT_EQ(program.ClickStart(), ""); // the lab's Bézier nets are worked out by a drawing
        std::vector<std::string> labels;
        for (const TLegendRow& row : program.Document().LegendRows()) labels.push_back(row.Label);
        return labels;
    }
};

bool Same(TColour a, TColour b)
{
    return a.R == b.R && a.G == b.G && a.B == b.B;
}

const State kPlain{"the wireframe alone"};
const State kSeam{"Show seam", true, false, false, TShadeMode::Wireframe, {"--show-seam"}};
const State kNet{"Show net", false, true, false, TShadeMode::Wireframe, {"--show-net"}};
const State kShaded{"shaded", false, false, false, TShadeMode::Shaded, {"--shade", "shaded"}};
const State kGauss{"a curvature mode with the seam", true, false, false, TShadeMode::Gauss, {"--shade", "gauss", "--show-seam"}};
const State kBezier{"the lab's Bezier nets", false, false, true, TShadeMode::Wireframe, {"--show-bezier"}};
const State kAll{"seam, net and Bezier nets, hidden lines", true, true, true, TShadeMode::Hidden,
                 {"--show-seam", "--show-net", "--show-bezier", "--shade", "hidden"}};

struct RowsCase {
    State state;
    std::vector<std::string> labels;
};

TEST_F(LegendTest, EachStateHasTheRowsOfWhatIsDrawn)
{
    const std::vector<std::string> patches = {"first patch", "second patch"};
    const std::vector<std::string> seam = {"seam", "curvature, first side", "curvature, second side", "tips of the hairs"};
    const std::vector<std::string> net = {"control net", "net point, first only", "net point, second only", "net point, both"};
    const std::vector<std::string> bezier = {"Bezier point, first side", "Bezier point, second side", "shared boundary row",
                                             "C1: cross rows in line", "C2: A-frames meet"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const RowsCase cases[] = {
        {kPlain, patches},                         // the two patches' line colours
        {kSeam, join({patches, seam})},            // the seam, the hairs, the tip line
        {kNet, join({patches, net})},              // the design net has points of either patch and of both
        {kShaded, patches},                        // the shaded swatches in place of the lines
        {kGauss, seam},                            // the colour bar is the surface's legend: no patch rows
        {kBezier, join({patches, bezier})},        // the lab's Bézier nets
        {kAll, join({patches, seam, bezier, net})}, // the order the picture draws them in
    };
    for (const RowsCase& c : cases) EXPECT_EQ(Labels(c.state), c.labels) << c.state.why;
    EXPECT_EQ(Labels(kPlain, true), join({patches, {"u on the first patch", "v on the first patch"}}));
    // The shaded rows are swatches of the shaded colours, the wireframe's lines of the patch colours.
    Set(kShaded, true, false);
    const std::vector<TLegendRow> shaded = program.Document().LegendRows();
    ASSERT_EQ(shaded.size(), 2u);
    EXPECT_TRUE(shaded[0].Sample == TLegendSample::Swatch && Same(shaded[0].Colour, {kShadedFirst[0], kShadedFirst[1], kShadedFirst[2]}));
    Set(kPlain, true, false);
    const TLegendRow second = program.Document().LegendRows()[1];
    EXPECT_TRUE(second.Sample == TLegendSample::Line && Same(second.Colour, kSecondPatchColour));
}

TEST_F(LegendTest, TheRowsOfOtherNetsNameTheirPatches)
{
    // A chessboard of patches, and a net of one patch with its markers all of one kind.
    TNet board(6, 5);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) board.At(r, c) = {10.0 * r, 10.0 * c, (r * c) % 3 * 5.0};
    EXPECT_EQ(PatchColourWords(board).First, "patches like (1,1)");
    std::vector<std::string> labels;
    for (const TLegendRow& row : NetLegendRows(board)) labels.push_back(row.Label);
    EXPECT_EQ(labels, (std::vector<std::string>{"control net", "net point, blue only", "net point, red only", "net point, both"}));
    TNet one(4, 4);
    labels.clear();
    for (const TLegendRow& row : NetLegendRows(one)) labels.push_back(row.Label);
    EXPECT_EQ(labels, (std::vector<std::string>{"control net", "net point"}));
    TShadeSettings wireframe;
    EXPECT_EQ(SurfaceLegendRows(wireframe, one).size(), 1u) << "the patch, one colour";
}

// Returns the pixel (x, y) of pixels of a picture width wide.
TColour At(const Pixels& p, int width, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {p[i + 2], p[i + 1], p[i]};
}

TEST_F(LegendTest, ThePictureShowsEachRowsSampleAndLabel)
{
    // Read back independently of the drawing: each label's glyph pixels in black where the font
    // puts them in its row, the rest of its cell white, and the sample's colour at its middle.
    for (const State& state : {kPlain, kSeam, kNet, kShaded, kBezier, kAll}) {
        const Pixels picture = Drawn(state, true, false);
        const std::vector<TLegendRow> rows = program.Document().LegendRows();
        const std::optional<TLegendLayout> layout = LegendLayoutOf(rows, 500, 505, 0);
        ASSERT_TRUE(layout) << state.why;
        ASSERT_EQ(layout->Rows, rows.size()) << state.why;
        const TLegendBox& box = layout->Box;
        EXPECT_EQ(box.Left + box.Width, 500 - kPictureLegendMargin);
        EXPECT_EQ(box.Top, kPictureLegendMargin);
        for (size_t i = 0; i < rows.size(); ++i) {
            const int top = box.Top + 4 + static_cast<int>(i) * 12, left = box.Left + 4 + 18 + 5;
            TBitmap alone;
            alone.SetPixelFormat(TPixelFormat::pf24bit);
            alone.SetWidth(200);
            alone.SetHeight(9);
            for (int y = 0; y < 9; ++y) std::fill(alone.ScanLine(y), alone.ScanLine(y) + 3 * 200, 255);
            TBitmapFont().Draw(alone, 0, 0, rows[i].Label, {0, 0, 0});
            const int width = TBitmapFont().Width(rows[i].Label);
            // The glyphs: the font's own pixels against a white cell of the same text.
            int inked = 0, matched = 0;
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < width; ++x) {
                    const uint8_t* a = alone.ScanLine(y) + 3 * x;
                    const bool glyph = a[0] == 0 && a[1] == 0 && a[2] == 0;
                    const TColour p = At(picture, 500, left + x, top + y);
                    if (glyph) ++inked;
                    if (glyph == Same(p, {0, 0, 0})) ++matched;
                }
            EXPECT_GT(inked, 0) << rows[i].Label;
            EXPECT_EQ(matched, 9 * width) << state.why << ": " << rows[i].Label;
            // The sample's cell, 18 pixels wide, holds the row's colour (a stripes sample's black).
            int coloured = 0;
            for (int y = top - 1; y < top + 8; ++y)
                for (int x = box.Left + 4; x < box.Left + 4 + 18; ++x) coloured += Same(At(picture, 500, x, y), rows[i].Colour);
            EXPECT_GE(coloured, 5) << state.why << ": " << rows[i].Label;
        }
    }
}

// Returns whether (x, y) lies in box, grown by grow pixels on each side.
bool Inside(const TLegendBox& box, int x, int y, int grow = 0)
{
    return x >= box.Left - grow && y >= box.Top - grow && x < box.Left + box.Width + grow && y < box.Top + box.Height + grow;
}

struct SizeCase {
    int width, height;
    bool legend, axes; // whether each corner fits
};

TEST_F(LegendTest, OnlyTheCornersChangeAndTheyStayInsideThePicture)
{
    // Small pictures leave a corner out that does not fit whole; large ones scale it.
    const SizeCase sizes[] = {
        {16, 16, false, false},  // nothing fits
        {60, 200, false, false}, // too narrow for either box
        {120, 90, false, true},  // the triad's 64 pixels fit, the legend's labels do not
        {200, 30, true, false},  // one row of the legend, no triad
        {240, 80, true, true},   // five rows of the legend; the triad
        {500, 505, true, true},
        {1000, 1010, true, true}, // scale 2
    };
    for (const State& state : {kPlain, kAll, kShaded, kGauss}) {
        for (const SizeCase& size : sizes) {
            const Pixels without = Drawn(state, false, false, size.width, size.height);
            const Pixels with = Drawn(state, true, true, size.width, size.height);
            ASSERT_EQ(with.size(), without.size());
            const std::vector<TLegendRow> rows = program.Document().LegendRows();
            const std::optional<TLegendLayout> layout =
                LegendLayoutOf(rows, size.width, size.height, ColourBarRoom(state.mode));
            const std::optional<TLegendBox> triad = AxesBoxOf(size.width, size.height);
            // (A curvature mode keeps the bar's corner free: its legend needs a taller picture.)
            if (state.mode != TShadeMode::Gauss) EXPECT_EQ(layout.has_value(), size.legend) << state.why << " " << size.width;
            EXPECT_EQ(triad.has_value(), size.axes) << size.width << "x" << size.height;
            for (const auto& box : {layout ? std::optional<TLegendBox>(layout->Box) : std::nullopt, triad})
                if (box)
                    EXPECT_TRUE(box->Left >= 0 && box->Top >= 0 && box->Left + box->Width <= size.width &&
                                box->Top + box->Height <= size.height);
            // The u and v arrows with their heads and labels lie within 12 pixels (times the scale) of their ends.
            const int s = LegendScale(size.width, size.height);
            std::vector<TLegendBox> arrows;
            for (const bool u : {true, false})
                if (const std::optional<TPixelArrow> a = ParameterArrow(program.View(), program.Document().Net(), u, s)) {
                    const int l = std::min(a->From.X, a->To.X), t = std::min(a->From.Y, a->To.Y);
                    arrows.push_back({l, t, std::max(a->From.X, a->To.X) - l + 1, std::max(a->From.Y, a->To.Y) - t + 1});
                }
            int changed = 0, outside = 0;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    if (Same(At(with, size.width, x, y), At(without, size.width, x, y))) continue;
                    ++changed;
                    bool explained = (layout && Inside(layout->Box, x, y)) || (triad && Inside(*triad, x, y));
                    for (const TLegendBox& a : arrows) explained = explained || Inside(a, x, y, 12 * s);
                    if (!explained) ++outside;
                }
            EXPECT_EQ(outside, 0) << state.why << " at " << size.width << "x" << size.height;
            if (layout || triad) EXPECT_GT(changed, 0) << state.why << " at " << size.width << "x" << size.height;
        }
    }
}

TEST_F(LegendTest, TheColourBarKeepsItsCornerAndTheLegendStaysAboveIt)
{
    // A curvature mode's bar stays where the mode draws it: the same pixels with the legend on.
    const Pixels without = Drawn(kGauss, false, false);
    const Pixels with = Drawn(kGauss, true, false);
    const int barLeft = 500 - 6 - 136, barTop = 505 - 6 - 42;
    for (int y = barTop; y < 505; ++y)
        for (int x = barLeft; x < 500; ++x) ASSERT_TRUE(Same(At(with, 500, x, y), At(without, 500, x, y))) << x << "," << y;
    // On a low picture the legend keeps its rows above the bar.
    const std::optional<TLegendLayout> low = LegendLayoutOf(program.Document().LegendRows(), 500, 100, ColourBarRoom(TShadeMode::Gauss));
    ASSERT_TRUE(low);
    EXPECT_LT(low->Rows, program.Document().LegendRows().size());
    EXPECT_LE(low->Box.Top + low->Box.Height, 100 - 6 - 42);
}

struct AngleCase {
    double alfa, beta;
    const char* why;
};

TEST_F(LegendTest, TheTriadsArrowsFollowTheClosedForm)
{
    // The orthogonal view from the direction (cos b cos a, cos b sin a, sin b): the picture's right
    // is (-sin a, cos a, 0), its up (-sin b cos a, -sin b sin a, cos b). X's image is their x parts.
    const AngleCase angles[] = {
        {30, 20, "the design view: X to the lower left"},
        {90, 20, "X points left, straight at the picture's left edge"},
        {180, 45, "X points toward the viewer's right and up: seen from behind"},
        {270, 10, "X points right"},
        {45, 89, "from above: X down and left, at full length"},
        {1, 1, "X almost toward the viewer: a short arrow"},
    };
    const TPixelPoint origin{100, 100};
    const double L = kAxisLength;
    for (const AngleCase& c : angles) {
        const double a = c.alfa * M_PI / 180, b = c.beta * M_PI / 180;
        const TAxisImages images = AxisImagesOf(c.alfa, c.beta);
        const struct {
            TPoint2D image;
            double right, up;
        } axes[] = {{images.X, -std::sin(a), -std::sin(b) * std::cos(a)},
                    {images.Y, std::cos(a), -std::sin(b) * std::sin(a)},
                    {images.Z, 0, std::cos(b)}};
        for (const auto& axis : axes) {
            const TPixelPoint end = AxisArrowEnd(origin, axis.image, kAxisLength);
            EXPECT_NEAR(end.X, origin.X + L * axis.right, 0.51) << c.why;
            EXPECT_NEAR(end.Y, origin.Y - L * axis.up, 0.51) << c.why;
        }
    }
    // At 90 degrees X points left: its arrow's tip, and the X label beyond it, lie left of the triad's middle.
    SetInputs("-3", "3", "-2", "90", "20");
    const Pixels picture = Drawn(kPlain, false, true);
    const TLegendBox box = *AxesBoxOf(500, 505);
    const TPixelPoint middle{box.Left + box.Width / 2, box.Top + box.Height / 2};
    EXPECT_TRUE(Same(At(picture, 500, middle.X - kAxisLength, middle.Y), kAxisXColour));
    EXPECT_TRUE(Same(At(picture, 500, middle.X, middle.Y - kAxisLength + 2), kAxisZColour));
}

TEST_F(LegendTest, TheUAndVArrowsStartAtTheFirstPatchsCornerAlongItsIsolines)
{
    // The corner S(0, 0) is the first point the drawing evaluates; S_u's picture points along the
    // isoline of constant v toward S(0.05, 0), S_v's toward S(0, 0.05).
    EXPECT_EQ(program.ClickStart(), "");
    TDraw3D& view = program.View();
    TControlNet first;
    ResetNetFrom(first, program.Document().Net(), 0, 0);
    TPoint3D corner, alongU, alongV;
    PatchPointOf(first, corner, 0, 0);
    PatchPointOf(first, alongU, 0.05, 0);
    PatchPointOf(first, alongV, 0, 0.05);
    TPixelPlace c, pu, pv;
    ASSERT_TRUE(view.TryPlaceOf(corner, c) && view.TryPlaceOf(alongU, pu) && view.TryPlaceOf(alongV, pv));
    for (const auto& [u, toward] : {std::pair{true, pu}, std::pair{false, pv}}) {
        const std::optional<TPixelArrow> arrow = ParameterArrow(view, program.Document().Net(), u, 1);
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->From.X, RoundToInt32(c.X));
        EXPECT_EQ(arrow->From.Y, RoundToInt32(c.Y));
        const double dx = static_cast<double>(toward.X - c.X), dy = static_cast<double>(toward.Y - c.Y);
        const double ax = arrow->To.X - arrow->From.X, ay = arrow->To.Y - arrow->From.Y;
        EXPECT_NEAR(std::hypot(ax, ay), kParameterArrowLength, 1);
        // The same direction within a few degrees (the isoline's chord bends a little).
        EXPECT_GT((ax * dx + ay * dy) / (std::hypot(ax, ay) * std::hypot(dx, dy)), 0.99) << (u ? "u" : "v");
    }
}

TEST_F(LegendTest, TheRendererDrawsThePictureOfTheView)
{
    struct Case {
        State state;
        Args extra;
    } cases[] = {
        {kPlain, {}}, {kSeam, {}}, {kAll, {}}, {kShaded, {}}, {kGauss, {}}, {kPlain, {"--size", "240x80"}},
    };
    for (const Case& c : cases) {
        const int width = c.extra.empty() ? 500 : 240, height = c.extra.empty() ? 505 : 80;
        Args args = c.state.args;
        args.insert(args.end(), {"--legend", "--axes", "-o", "l.bmp"});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ExpectPicture(args, "l.bmp", ReadBmp, Drawn(c.state, true, true, width, height));
    }
}

TEST_F(LegendTest, WithoutThemThePictureIsTodays)
{
    ExpectPicture({"-o", "d.png"}, "d.png", ReadPng, DefaultPicture());
}

} // namespace
