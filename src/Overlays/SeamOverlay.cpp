#include "Overlays/SeamOverlay.h"

#include "Graph3d_2005/Draw3D.h"
#include "Seam/Curvature.h"
#include "ControlPanel/Surface.h"

#include "platform/double_text.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using TPixel = std::optional<TPixelPoint>;

// One hair of a comb: the isoline's point, and its curvature vector where it has one.
struct THair {
    TPoint3D Root, Kappa;
    bool Shown = false;
};

// The hairs of one isoline on one patch, at the grid values across the seam.
using THairs = std::array<THair, kGridSize>;

// A comb: the hairs of an isoline on one side of a seam (an index into the drawing's hairs), in
// that side's colour, and the darker one of its cut hairs.
struct TComb {
    size_t Hairs;
    TColour Colour, Cut;
};

// Returns the pixel where view's projection and mapping put model point P, as Polyline3D does,
// or none where a step would fault.
TPixel PixelOf(const TDraw3D& view, const TPoint3D& P)
{
    TPixelPoint pixel;
    if (!view.TryPixelOf(P, pixel)) return std::nullopt;
    return pixel;
}

// Returns the square of the length in pixels of model vector k after projection and mapping:
// the length is its square root (one root, correctly rounded, keeps the order of the squares).
Extended SquaredPixelLength(const TDraw3D& view, const TPoint3D& k)
{
    const TPoint2D &ax = view.AxisImageX, &ay = view.AxisImageY, &az = view.AxisImageZ;
    const Extended x = Extended{view.ScaleX} * (Extended{ax.X} * k.X + Extended{ay.X} * k.Y + Extended{az.X} * k.Z);
    const Extended y = Extended{view.ScaleY} * (Extended{ax.Y} * k.X + Extended{ay.Y} * k.Y + Extended{az.Y} * k.Z);
    return x * x + y * y;
}

// Returns the drawn point of the patch of net at the parameters across and along family's seams
// (0..1). No fault: the sizes of the basis weights there sum to about 1/36, so every partial sum
// of a coordinate stays within the net's range.
TPoint3D DrawnPoint(const TControlNet& net, TSeamFamily family, Real48 across, Real48 along)
{
    TPoint3D P;
    if (family == TSeamFamily::Rows) PatchPointOf(net, P, across, along);
    else PatchPointOf(net, P, along, across);
    return P;
}

// Returns the hair of the patch of net at the parameters across and along family's seams.
THair HairAt(const TControlNet& net, TSeamFamily family, Real48 across, Real48 along)
{
    THair hair;
    TExtendedPoint k;
    hair.Root = DrawnPoint(net, family, across, along);
    hair.Shown = IsolineCurvature(net, family, across, along, k) &&
                 TryStoreDouble(k.X, hair.Kappa.X) && TryStoreDouble(k.Y, hair.Kappa.Y) &&
                 TryStoreDouble(k.Z, hair.Kappa.Z);
    return hair;
}

// Returns the hairs of the patch of net along the isoline at along across family's seams.
THairs HairsOf(const TControlNet& net, TSeamFamily family, Real48 along)
{
    THairs hairs;
    const auto grid = GridParameters();
    for (int n = 0; n < kGridSize; ++n) hairs[n] = HairAt(net, family, Real48(grid[n]), along);
    return hairs;
}

// The isolines that carry combs: at the first, middle and last grid value along a seam.
constexpr int kCombIsolines[3] = {0, kGridSize / 2, kGridSize - 1};

// The seams' boundaries, each as the points of its first patch at 1 across the seam, and the
// combs across them. A patch lies on both sides of seams, so the hairs of each of its isolines
// are worked out once, for family f, patch p and isoline k at (f * patches + p) * 3 + k.
struct TSeamDrawing {
    std::vector<std::array<TPoint3D, kGridSize>> Boundaries;
    std::vector<std::optional<THairs>> Hairs;
    std::vector<TComb> Combs;
};

// Adds the comb of patch place of net on a seam of family, along isoline k, in colour to drawing.
void AddComb(TSeamDrawing& drawing, const TNet& net, TSeamFamily family, TSeamPlace place, int k, TColour colour,
             TColour cut)
{
    const size_t patches = static_cast<size_t>((net.Rows() - 3) * (net.Columns() - 3));
    const size_t index = ((family == TSeamFamily::Rows ? 0 : patches) +
                          static_cast<size_t>(place.Row * (net.Columns() - 3) + place.Column)) * 3 + static_cast<size_t>(k);
    if (!drawing.Hairs[index]) {
        TControlNet patch;
        PatchNetOf(net, place.Row, place.Column, patch);
        drawing.Hairs[index] = HairsOf(patch, family, Real48(GridParameters()[kCombIsolines[k]]));
    }
    drawing.Combs.push_back({index, colour, cut});
}

// Adds the boundary of seam of family in net, and its combs at the first, middle and last grid
// value along it where combs is set, to drawing.
void AddSeam(TSeamDrawing& drawing, const TNet& net, TSeamFamily family, TSeamPlace seam, bool combs)
{
    const auto grid = GridParameters();
    TControlNet first;
    PatchNetOf(net, seam.Row, seam.Column, first);
    std::array<TPoint3D, kGridSize> boundary;
    for (int n = 0; n < kGridSize; ++n) boundary[n] = DrawnPoint(first, family, 1, Real48(grid[n]));
    drawing.Boundaries.push_back(boundary);
    if (!combs) return;
    for (int k = 0; k < 3; ++k) {
        AddComb(drawing, net, family, seam, k, kFirstHairColour, kFirstCutHairColour);
        AddComb(drawing, net, family, SecondPatch(family, seam), k, kSecondHairColour, kSecondCutHairColour);
    }
}

// Returns whether seam of family is the one style chooses.
bool IsChosen(const TSeamOverlayStyle& style, TSeamFamily family, TSeamPlace seam)
{
    return style.Chosen && style.Family == (family == TSeamFamily::Rows ? 0 : 1) && style.Row == seam.Row &&
           style.Column == seam.Column;
}

// Returns the boundaries and combs of every seam of net, rows before columns, seam by seam;
// while a seam is chosen, the combs of that one only.
TSeamDrawing SeamDrawingOf(const TNet& net, const TSeamOverlayStyle& style)
{
    TSeamDrawing drawing;
    drawing.Hairs.resize(static_cast<size_t>(std::max(0, (net.Rows() - 3) * (net.Columns() - 3))) * 2 * 3);
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int n = 0; n < SeamCount(net, family); ++n) {
            const TSeamPlace seam = NthSeam(net, family, n);
            AddSeam(drawing, net, family, seam, !style.Chosen || IsChosen(style, family, seam));
        }
    return drawing;
}

// The squares of the hairs' lengths in pixels with one view's projection and mapping, for hair n
// of drawing.Hairs[h] at kGridSize * h + n (0 where the hairs were not worked out or not shown).
using TSquaredLengths = std::vector<Extended>;

// Returns the squares of the lengths in pixels of drawing's hairs with view's projection and mapping.
TSquaredLengths SquaredLengthsOf(const TDraw3D& view, const TSeamDrawing& drawing)
{
    TSquaredLengths squares(drawing.Hairs.size() * kGridSize, Extended{0});
    for (size_t h = 0; h < drawing.Hairs.size(); ++h)
        if (drawing.Hairs[h])
            for (int n = 0; n < kGridSize; ++n)
                if ((*drawing.Hairs[h])[n].Shown) squares[h * kGridSize + n] = SquaredPixelLength(view, (*drawing.Hairs[h])[n].Kappa);
    return squares;
}

// Returns the length in pixels, before scaling, of the typical hair: the 90th percentile by
// nearest rank (the ceil(0.9 n)-th smallest) of the n hairs that are not zero, whose squared
// lengths are squares. The square root keeps the order, so the root of that rank among the
// squares is that rank among the lengths, and only one root is taken.
Extended TypicalHair(const TSquaredLengths& squares)
{
    std::vector<Extended> positive;
    for (const Extended& square : squares)
        if (square > 0) positive.push_back(square);
    if (positive.empty()) return 0;
    const auto rank = positive.begin() + static_cast<std::ptrdiff_t>((9 * positive.size() + 9) / 10 - 1);
    std::nth_element(positive.begin(), rank, positive.end());
    return SquareRoot(*rank);
}

// The cut of one drawing's hairs: scale model units per unit of curvature, and a bound on the
// squared length below which a hair is surely shorter than kLongestHair pixels when scaled (a
// bound of 6399 square pixels, against 6400, leaves room for every rounding on the way).
struct THairScale {
    Extended Scale, SurelyUncut;
};

// Returns the pixel of hair's tip, scale.Scale model units from its root against its curvature,
// cut at kLongestHair pixels; square is the square of its length in pixels; sets cut where it is.
// Only a hair that may be cut takes the root of its length, as the cut needs.
TPixel TipOf(const TDraw3D& view, const THair& hair, const THairScale& hairScale, Extended square, bool& cut)
{
    Extended scale = hairScale.Scale;
    cut = false;
    if (!(square < hairScale.SurelyUncut)) {
        const Extended length = SquareRoot(square);
        cut = scale * length > kLongestHair;
        if (cut) scale = Divide(kLongestHair, length);
    }
    TPoint3D tip;
    if (!TryStoreDouble(hair.Root.X - scale * hair.Kappa.X, tip.X) ||
        !TryStoreDouble(hair.Root.Y - scale * hair.Kappa.Y, tip.Y) ||
        !TryStoreDouble(hair.Root.Z - scale * hair.Kappa.Z, tip.Z))
        return std::nullopt;
    return PixelOf(view, tip);
}

// Draws the line from a to b in colour where both ends have a pixel.
void Line(TDraw3D& view, const TPixel& a, const TPixel& b, TColour colour)
{
    if (a && b) view.PutLine(*a, *b, colour.R, colour.G, colour.B);
}

// Where one hair is drawn with one drawing's view and scale: the pixels of its root and tip, and
// whether it is cut. A patch's isoline carries combs on the seams on both of its sides, so each
// hair is placed once a drawing, when its first comb is drawn.
struct THairPixels {
    bool Placed = false, Cut = false;
    TPixel Root, Tip;
};

// Draws the hairs of comb, scaled by scale, whose squared lengths in pixels start at squares and
// whose pixels, once placed, at pixels; then the line through their tips.
void DrawComb(TDraw3D& view, const THairs& hairs, const Extended* squares, THairPixels* pixels, const TComb& comb,
              const THairScale& scale)
{
    for (int n = 0; n < kGridSize; ++n) {
        if (!hairs[n].Shown) continue;
        THairPixels& p = pixels[n];
        if (!p.Placed) {
            p.Tip = TipOf(view, hairs[n], scale, squares[n], p.Cut);
            p.Root = PixelOf(view, hairs[n].Root);
            p.Placed = true;
        }
        Line(view, p.Root, p.Tip, p.Cut ? comb.Cut : comb.Colour);
    }
    for (int n = 1; n < kGridSize; ++n) Line(view, pixels[n - 1].Tip, pixels[n].Tip, kTipLineColour);
}

// Draws boundary as the polyline of its points in the seam's green; wide: 3 pixels wide, as
// the line drawn again moved by every one of the eight pixels around.
void DrawBoundary(TDraw3D& view, const std::array<TPoint3D, kGridSize>& boundary, bool wide)
{
    TPixel previous = PixelOf(view, boundary[0]);
    for (int n = 1; n < kGridSize; ++n) {
        const TPixel next = PixelOf(view, boundary[n]);
        Line(view, previous, next, kSeamColour);
        if (wide && previous && next)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const TPixelPoint a{previous->X + dx, previous->Y + dy}, b{next->X + dx, next->Y + dy};
                    if ((dx != 0 || dy != 0) && view.Draws(a, b)) view.PutLine(a, b, kSeamColour.R, kSeamColour.G, kSeamColour.B);
                }
        previous = next;
    }
}

} // namespace

struct TKeptSeams::TKept {
    TNet Net;
    TSeamOverlayStyle Style;
    TSeamDrawing Drawing;
};

TKeptSeams::TKeptSeams() = default;
TKeptSeams::~TKeptSeams() = default;

void TKeptSeams::Drop() { kept_.reset(); }

namespace {

// Returns whether the seam drawings of styles a and b are the same: the same seam chosen, or none
// (the comb scale only scales them when drawn).
bool SameSeamsChosen(const TSeamOverlayStyle& a, const TSeamOverlayStyle& b)
{
    return a.Chosen == b.Chosen && (!a.Chosen || (a.Family == b.Family && a.Row == b.Row && a.Column == b.Column));
}

} // namespace

void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style)
{
    DrawSeamOverlay(view, net, style, nullptr);
}

void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style, TKeptSeams* kept)
{
    std::optional<TSeamDrawing> fresh;
    if (!kept || !kept->kept_ || !(kept->kept_->Net == net) || !SameSeamsChosen(kept->kept_->Style, style)) {
        if (kept) kept->kept_.reset();
        fresh = SeamDrawingOf(net, style);
        if (kept) kept->kept_.reset(new TKeptSeams::TKept{net, style, std::move(*fresh)});
    }
    const TSeamDrawing& drawing = kept ? kept->kept_->Drawing : *fresh;
    // A typical hair this short before scaling is no bending a picture can show; the bound also
    // keeps the scale finite.
    const TSquaredLengths squares = SquaredLengthsOf(view, drawing);
    const Extended typical = TypicalHair(squares);
    if (typical > 1e-300) {
        const Extended scale = Divide(kTypicalHair * Extended{style.CombScale}, typical);
        const THairScale hairScale{scale, Divide(Extended{6399}, scale * scale)};
        std::vector<THairPixels> pixels(squares.size());
        for (const TComb& comb : drawing.Combs)
            DrawComb(view, *drawing.Hairs[comb.Hairs], &squares[comb.Hairs * kGridSize], &pixels[comb.Hairs * kGridSize],
                     comb, hairScale);
    }
    size_t n = 0;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int k = 0; k < SeamCount(net, family); ++k)
            DrawBoundary(view, drawing.Boundaries[n++], IsChosen(style, family, NthSeam(net, family, k)));
}

TSeamOverlayStyle SeamNear(const TDraw3D& view, const TNet& net, double X, double Y, double radius)
{
    TSeamOverlayStyle style;
    style.Chosen = false;
    TSeamOverlayStyle none;
    none.Chosen = true; // combs of no seam: only the boundaries are worked out
    none.Row = -1;
    const TSeamDrawing drawing = SeamDrawingOf(net, none);
    // The distance from the point to each segment of each boundary, between the pixels drawn.
    double best = radius;
    size_t n = 0;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int k = 0; k < SeamCount(net, family); ++k) {
            const std::array<TPoint3D, kGridSize>& boundary = drawing.Boundaries[n++];
            for (int i = 1; i < kGridSize; ++i) {
                const TPixel a = PixelOf(view, boundary[i - 1]), b = PixelOf(view, boundary[i]);
                if (!a || !b) continue;
                const double ax = a->X, ay = a->Y, dx = double(b->X) - ax, dy = double(b->Y) - ay;
                const double length = dx * dx + dy * dy;
                const double t = length > 0 ? std::clamp(((X - ax) * dx + (Y - ay) * dy) / length, 0.0, 1.0) : 0;
                const double ex = X - (ax + t * dx), ey = Y - (ay + t * dy), d = std::sqrt(ex * ex + ey * ey);
                if (d > best) continue;
                best = d;
                const TSeamPlace seam = NthSeam(net, family, k);
                style.Chosen = true;
                style.Family = family == TSeamFamily::Rows ? 0 : 1;
                style.Row = seam.Row;
                style.Column = seam.Column;
            }
        }
    return style;
}

std::optional<double> ParseCombScale(const std::string& text, const std::string& option, std::string& error)
{
    const TDecimalScan scan = ScanDecimal(text);
    const std::optional<double> f = scan.End == text.size() && scan.End > 0 ? DecimalToDouble(text) : std::nullopt;
    if (f && *f > 0 && *f <= kLargestCombScale) return f;
    error = option + " takes a number above 0 and at most 100, not '" + text + "'";
    return std::nullopt;
}
