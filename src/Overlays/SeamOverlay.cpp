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

// Returns the drawn point of the stand-in patch at the parameters across and along family's seams.
TPoint3D DrawnPoint(const TPatchSurface& patch, TSeamFamily family, Real48 across, Real48 along)
{
    const TExtendedPoint p = family == TSeamFamily::Rows ? patch.Drawn(across, along) : patch.Drawn(along, across);
    return {StoreDouble(p.X), StoreDouble(p.Y), StoreDouble(p.Z)};
}

// Returns the hair of patch (a net's 4 x 4 points or a stand-in) at the parameters across and
// along family's seams.
template <class TPatch>
THair HairAt(const TPatch& patch, TSeamFamily family, Real48 across, Real48 along)
{
    THair hair;
    TExtendedPoint k;
    hair.Root = DrawnPoint(patch, family, across, along);
    hair.Shown = IsolineCurvature(patch, family, across, along, k) &&
                 TryStoreDouble(k.X, hair.Kappa.X) && TryStoreDouble(k.Y, hair.Kappa.Y) &&
                 TryStoreDouble(k.Z, hair.Kappa.Z);
    return hair;
}

// Returns the hairs of patch along the isoline at along across family's seams.
template <class TPatch>
THairs HairsOf(const TPatch& patch, TSeamFamily family, Real48 along)
{
    THairs hairs;
    const auto grid = GridParameters();
    for (int n = 0; n < kGridSize; ++n) hairs[n] = HairAt(patch, family, Real48(grid[n]), along);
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

// Returns the index in a drawing's hairs of isoline k of patch place of net across family's seams.
size_t HairIndex(const TNet& net, TSeamFamily family, TSeamPlace place, int k)
{
    const size_t patches = static_cast<size_t>((net.Rows() - 3) * (net.Columns() - 3));
    return ((family == TSeamFamily::Rows ? 0 : patches) + static_cast<size_t>(place.Row * (net.Columns() - 3) + place.Column)) * 3 +
           static_cast<size_t>(k);
}

// Returns the boundary of the seam of family whose first patch is patch: its points at 1 across.
template <class TPatch>
std::array<TPoint3D, kGridSize> BoundaryOf(const TPatch& patch, TSeamFamily family)
{
    const auto grid = GridParameters();
    std::array<TPoint3D, kGridSize> boundary;
    for (int n = 0; n < kGridSize; ++n) boundary[n] = DrawnPoint(patch, family, 1, Real48(grid[n]));
    return boundary;
}

// Adds the comb of patch place of net on a seam of family, along isoline k, in colour to drawing.
void AddComb(TSeamDrawing& drawing, const TNet& net, TSeamFamily family, TSeamPlace place, int k, TColour colour,
             TColour cut)
{
    const size_t index = HairIndex(net, family, place, k);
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
    TControlNet first;
    PatchNetOf(net, seam.Row, seam.Column, first);
    drawing.Boundaries.push_back(BoundaryOf(first, family));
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

// The hairs of a stand-in's isolines that take the place of the net's patch's in one drawing:
// each with its index in the drawing's hairs (only those the drawing worked out), and the
// boundaries of the seams whose first patch it stands for, with the seams' indices.
struct TStandInDrawing {
    std::vector<std::pair<size_t, THairs>> Hairs;
    std::vector<std::pair<size_t, std::array<TPoint3D, kGridSize>>> Boundaries;
};

// Returns whether standIn stands for a patch of net.
bool StandsInFor(const TNet& net, const TSeamStandIn& standIn)
{
    return standIn.Patch && standIn.At.Row >= 0 && standIn.At.Column >= 0 && standIn.At.Row < net.Rows() - 3 &&
           standIn.At.Column < net.Columns() - 3;
}

// Returns the hairs and boundaries that standIn gives in place of its patch's in drawing of net.
TStandInDrawing StandInDrawingOf(const TNet& net, const TSeamDrawing& drawing, const TSeamStandIn& standIn)
{
    TStandInDrawing own;
    if (!StandsInFor(net, standIn)) return own;
    const auto grid = GridParameters();
    size_t n = 0;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns}) {
        for (int k = 0; k < 3; ++k) {
            const size_t index = HairIndex(net, family, standIn.At, k);
            if (index < drawing.Hairs.size() && drawing.Hairs[index])
                own.Hairs.push_back({index, HairsOf(*standIn.Patch, family, Real48(grid[kCombIsolines[k]]))});
        }
        for (int k = 0; k < SeamCount(net, family); ++k, ++n) {
            const TSeamPlace seam = NthSeam(net, family, k);
            if (seam.Row == standIn.At.Row && seam.Column == standIn.At.Column)
                own.Boundaries.push_back({n, BoundaryOf(*standIn.Patch, family)});
        }
    }
    return own;
}

// Returns the hairs of drawing.Hairs[h], or own's in their place (h must be worked out).
const THairs& HairsAt(const TSeamDrawing& drawing, const TStandInDrawing& own, size_t h)
{
    for (const auto& [index, hairs] : own.Hairs)
        if (index == h) return hairs;
    return *drawing.Hairs[h];
}

// Returns boundary n of drawing, or own's in its place.
const std::array<TPoint3D, kGridSize>& BoundaryAt(const TSeamDrawing& drawing, const TStandInDrawing& own, size_t n)
{
    for (const auto& [index, boundary] : own.Boundaries)
        if (index == n) return boundary;
    return drawing.Boundaries[n];
}

// The squares of the hairs' lengths in pixels with one view's projection and mapping, for hair n
// of drawing.Hairs[h] at kGridSize * h + n (0 where the hairs were not worked out or not shown).
using TSquaredLengths = std::vector<Extended>;

// Returns the squares of the lengths in pixels of drawing's hairs with view's projection and mapping.
TSquaredLengths SquaredLengthsOf(const TDraw3D& view, const TSeamDrawing& drawing, const TStandInDrawing& own)
{
    TSquaredLengths squares(drawing.Hairs.size() * kGridSize, Extended{0});
    for (size_t h = 0; h < drawing.Hairs.size(); ++h)
        if (drawing.Hairs[h]) {
            const THairs& hairs = HairsAt(drawing, own, h);
            for (int n = 0; n < kGridSize; ++n)
                if (hairs[n].Shown) squares[h * kGridSize + n] = SquaredPixelLength(view, hairs[n].Kappa);
        }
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

void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style, TKeptSeams* kept,
                     const TSeamStandIn& standIn)
{
    std::optional<TSeamDrawing> fresh;
    if (!kept || !kept->kept_ || !(kept->kept_->Net == net) || !SameSeamsChosen(kept->kept_->Style, style)) {
        if (kept) kept->kept_.reset();
        fresh = SeamDrawingOf(net, style);
        if (kept) kept->kept_.reset(new TKeptSeams::TKept{net, style, std::move(*fresh)});
    }
    const TSeamDrawing& drawing = kept ? kept->kept_->Drawing : *fresh;
    const TStandInDrawing own = StandInDrawingOf(net, drawing, standIn);
    // A typical hair this short before scaling is no bending a picture can show; the bound also
    // keeps the scale finite.
    const TSquaredLengths squares = SquaredLengthsOf(view, drawing, own);
    const Extended typical = TypicalHair(squares);
    if (typical > 1e-300) {
        const Extended scale = Divide(kTypicalHair * Extended{style.CombScale}, typical);
        const THairScale hairScale{scale, Divide(Extended{6399}, scale * scale)};
        std::vector<THairPixels> pixels(squares.size());
        for (const TComb& comb : drawing.Combs)
            DrawComb(view, HairsAt(drawing, own, comb.Hairs), &squares[comb.Hairs * kGridSize], &pixels[comb.Hairs * kGridSize],
                     comb, hairScale);
    }
    size_t n = 0;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int k = 0; k < SeamCount(net, family); ++k, ++n)
            DrawBoundary(view, BoundaryAt(drawing, own, n), IsChosen(style, family, NthSeam(net, family, k)));
}

std::vector<TSeamComb> SeamCombsOf(const TNet& net, const TSeamOverlayStyle& style, const TSeamStandIn& standIn)
{
    const TSeamDrawing drawing = SeamDrawingOf(net, style);
    const TStandInDrawing own = StandInDrawingOf(net, drawing, standIn);
    std::vector<TSeamComb> combs;
    for (const TComb& comb : drawing.Combs) {
        const THairs& hairs = HairsAt(drawing, own, comb.Hairs);
        TSeamComb c;
        c.Colour = comb.Colour;
        for (int n = 0; n < kGridSize; ++n) c.Roots[n] = hairs[n].Root, c.Kappas[n] = hairs[n].Kappa, c.Shown[n] = hairs[n].Shown;
        combs.push_back(c);
    }
    return combs;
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
