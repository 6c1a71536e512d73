#include "Overlays/SeamOverlay.h"

#include "Graph3d_2005/Draw3D.h"
#include "Seam/Curvature.h"
#include "ControlPanel/Surface.h"

#include "platform/double_text.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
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
// that side's colour, and the darker one of its cut hairs. A patch's isoline carries combs on the
// seams on both of its sides: the later comb draws the same lines over every pixel of the earlier
// one (only their colours differ), so the earlier one, Overdrawn, is left out.
struct TComb {
    size_t Hairs;
    TColour Colour, Cut;
    bool Overdrawn = false;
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
    drawing.Combs.push_back({index, colour, cut, false});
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
    std::vector<bool> drawnLater(drawing.Hairs.size(), false);
    for (auto comb = drawing.Combs.rbegin(); comb != drawing.Combs.rend(); ++comb) {
        comb->Overdrawn = drawnLater[comb->Hairs];
        drawnLater[comb->Hairs] = true;
    }
    return drawing;
}

// Brings drawing, made for net before, up to net of the same size with the same seam chosen: the
// boundaries and hairs of the patches whose control nets changed (the at most 16 that hold a moved
// point) are worked out again, the others are the same bits as before.
void UpdateSeamDrawing(TSeamDrawing& drawing, const TNet& before, const TNet& net)
{
    const int columns = net.Columns() - 3;
    const size_t patches = static_cast<size_t>((net.Rows() - 3) * columns);
    struct TPatchNet {
        TControlNet Points;
    };
    std::vector<TPatchNet> nets(patches);
    std::vector<bool> changed(patches, false);
    for (int i = 0; i < net.Rows() - 3; ++i)
        for (int j = 0; j < columns; ++j) {
            const size_t p = static_cast<size_t>(i * columns + j);
            TControlNet old;
            PatchNetOf(before, i, j, old);
            PatchNetOf(net, i, j, nets[p].Points);
            changed[p] = std::memcmp(old, nets[p].Points, sizeof old) != 0;
        }
    size_t n = 0;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int k = 0; k < SeamCount(net, family); ++k, ++n) {
            const TSeamPlace seam = NthSeam(net, family, k);
            const size_t p = static_cast<size_t>(seam.Row * columns + seam.Column);
            if (changed[p]) drawing.Boundaries[n] = BoundaryOf(nets[p].Points, family);
        }
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (size_t p = 0; p < patches; ++p)
            for (int k = 0; k < 3; ++k) {
                std::optional<THairs>& hairs = drawing.Hairs[((family == TSeamFamily::Rows ? 0 : patches) + p) * 3 + static_cast<size_t>(k)];
                if (hairs && changed[p]) hairs = HairsOf(nets[p].Points, family, Real48(GridParameters()[kCombIsolines[k]]));
            }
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

// The square of one hair's length in pixels with one view's projection and mapping: bounds on it
// worked out in doubles, Lo <= the square SquaredPixelLength gives <= Hi, and that square itself
// once worked out (Exact). Most hairs need only the bounds: to rank them, and to tell that they are
// far shorter than their cut.
struct THairLength {
    double Lo = 0, Hi = 0;
    bool Positive = false, Exact = false;
    Extended Square{0};
};

// The lengths of a drawing's hairs, for hair n of drawing.Hairs[h] at kGridSize * h + n (all 0
// where the hairs were not worked out or not shown).
using THairLengths = std::vector<THairLength>;

// Returns length with its square worked out exactly for the hair of curvature vector k.
const Extended& ExactSquare(const TDraw3D& view, const TPoint3D& k, THairLength& length)
{
    if (!length.Exact) {
        length.Square = SquaredPixelLength(view, k);
        length.Exact = true;
    }
    return length.Square;
}

// Returns the length of the hair of curvature vector k: its bounds, and where they could not be
// had in doubles (out of their range, or near 0), its exact square with the bounds 0 and infinity.
// A coordinate in doubles, scale * (a k.X + b k.Y + c k.Z), lies within 2^-48 of scale times the
// sum of the terms' sizes (and 2^-1000 for numbers below the doubles' normal range) of the one the
// extended real gives, whose square and their sum are rounded to 64 bits; the bounds widen by 2^-50
// of themselves and 2^-1000 for the doubles' own roundings.
THairLength LengthOf(const TDraw3D& view, const TPoint3D& k)
{
    const auto coordinate = [&k](double scale, double a, double b, double c, double& low, double& high) {
        const double t1 = a * k.X, t2 = b * k.Y, t3 = c * k.Z;
        const double value = scale * (t1 + t2 + t3);
        const double size = value < 0 ? -value : value;
        const double sum = (t1 < 0 ? -t1 : t1) + (t2 < 0 ? -t2 : t2) + (t3 < 0 ? -t3 : t3);
        const double error = (scale < 0 ? -scale : scale) * (sum * 0x1p-48 + 0x1p-1000) + 0x1p-1000;
        low = size > error ? size - error : 0;
        high = size + error;
    };
    double lx, hx, ly, hy;
    coordinate(view.ScaleX, view.AxisImageX.X, view.AxisImageY.X, view.AxisImageZ.X, lx, hx);
    coordinate(view.ScaleY, view.AxisImageX.Y, view.AxisImageY.Y, view.AxisImageZ.Y, ly, hy);
    THairLength length;
    length.Lo = (lx * lx + ly * ly) * (1 - 0x1p-50) - 0x1p-1000;
    length.Hi = (hx * hx + hy * hy) * (1 + 0x1p-50) + 0x1p-1000;
    constexpr double kLargest = 0x1p1000;
    if (length.Lo > 0 && length.Hi < kLargest) {
        length.Positive = true;
        return length;
    }
    length.Positive = ExactSquare(view, k, length) > 0;
    length.Lo = 0;
    length.Hi = std::numeric_limits<double>::infinity();
    return length;
}

// Returns the lengths of drawing's hairs, or own's in their place, with view's projection and mapping.
THairLengths LengthsOf(const TDraw3D& view, const TSeamDrawing& drawing, const TStandInDrawing& own)
{
    THairLengths lengths(drawing.Hairs.size() * kGridSize);
    for (size_t h = 0; h < drawing.Hairs.size(); ++h)
        if (drawing.Hairs[h]) {
            const THairs& hairs = HairsAt(drawing, own, h);
            for (int n = 0; n < kGridSize; ++n)
                if (hairs[n].Shown) lengths[h * kGridSize + n] = LengthOf(view, hairs[n].Kappa);
        }
    return lengths;
}

// Returns the length in pixels, before scaling, of drawing's typical hair (own's in their place): the 90th percentile by
// nearest rank (the ceil(0.9 n)-th smallest, the r-th) of its n hairs that are not zero, as the
// square root of that rank among their exact squares (the root keeps the order). That square lies
// between the r-th smallest of the lower bounds, L, and of the upper ones, H: the hairs whose bounds
// lie wholly below L rank below it, and only those whose bounds meet [L, H] are squared exactly and
// ranked among themselves.
Extended TypicalHair(const TDraw3D& view, const TSeamDrawing& drawing, const TStandInDrawing& own, THairLengths& lengths)
{
    std::vector<double> lows, highs;
    for (const THairLength& length : lengths)
        if (length.Positive) {
            lows.push_back(length.Lo);
            highs.push_back(length.Hi);
        }
    if (lows.empty()) return 0;
    const size_t rank = (9 * lows.size() + 9) / 10 - 1; // from 0
    std::nth_element(lows.begin(), lows.begin() + static_cast<std::ptrdiff_t>(rank), lows.end());
    std::nth_element(highs.begin(), highs.begin() + static_cast<std::ptrdiff_t>(rank), highs.end());
    const double L = lows[rank], H = highs[rank];
    size_t below = 0;
    std::vector<Extended> squares;
    for (size_t i = 0; i < lengths.size(); ++i) {
        THairLength& length = lengths[i];
        if (!length.Positive) continue;
        if (length.Hi < L) ++below;
        else if (length.Lo <= H) squares.push_back(ExactSquare(view, HairsAt(drawing, own, i / kGridSize)[i % kGridSize].Kappa, length));
    }
    const auto nth = squares.begin() + static_cast<std::ptrdiff_t>(rank - below);
    std::nth_element(squares.begin(), nth, squares.end());
    return SquareRoot(*nth);
}

// The cut of one drawing's hairs: scale model units per unit of curvature, and a bound on the
// squared length below which a hair is surely shorter than kLongestHair pixels when scaled (a
// bound of 6399 square pixels, against 6400, leaves room for every rounding on the way).
struct THairScale {
    Extended Scale, SurelyUncut;
};

// Returns the pixel of hair's tip, scale.Scale model units from its root against its curvature,
// cut at kLongestHair pixels; length is its length in pixels; sets cut where it is. Only a hair
// that may be cut takes the root of its exact square, as the cut needs.
TPixel TipOf(const TDraw3D& view, const THair& hair, const THairScale& hairScale, THairLength& length, bool& cut)
{
    Extended scale = hairScale.Scale;
    cut = false;
    if (!(Extended{length.Hi} < hairScale.SurelyUncut)) {
        const Extended root = SquareRoot(ExactSquare(view, hair.Kappa, length));
        cut = scale * root > kLongestHair;
        if (cut) scale = Divide(kLongestHair, root);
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

// Draws the hairs of comb, scaled by scale, whose lengths in pixels start at lengths, then the
// line through their tips.
void DrawComb(TDraw3D& view, const THairs& hairs, THairLength* lengths, const TComb& comb, const THairScale& scale)
{
    TPixel tips[kGridSize];
    for (int n = 0; n < kGridSize; ++n) {
        if (!hairs[n].Shown) continue;
        bool cut = false;
        tips[n] = TipOf(view, hairs[n], scale, lengths[n], cut);
        Line(view, PixelOf(view, hairs[n].Root), tips[n], cut ? comb.Cut : comb.Colour);
    }
    for (int n = 1; n < kGridSize; ++n) Line(view, tips[n - 1], tips[n], kTipLineColour);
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
    if (!kept || !kept->kept_ || !SameSeamsChosen(kept->kept_->Style, style) || kept->kept_->Net.Rows() != net.Rows() ||
        kept->kept_->Net.Columns() != net.Columns()) {
        if (kept) kept->kept_.reset();
        fresh = SeamDrawingOf(net, style);
        if (kept) kept->kept_.reset(new TKeptSeams::TKept{net, style, std::move(*fresh)});
    } else if (!(kept->kept_->Net == net)) {
        UpdateSeamDrawing(kept->kept_->Drawing, kept->kept_->Net, net);
        kept->kept_->Net = net;
    }
    const TSeamDrawing& drawing = kept ? kept->kept_->Drawing : *fresh;
    const TStandInDrawing own = StandInDrawingOf(net, drawing, standIn);
    // A typical hair this short before scaling is no bending a picture can show; the bound also
    // keeps the scale finite.
    THairLengths lengths = LengthsOf(view, drawing, own);
    const Extended typical = TypicalHair(view, drawing, own, lengths);
    if (typical > 1e-300) {
        const Extended scale = Divide(kTypicalHair * Extended{style.CombScale}, typical);
        const THairScale hairScale{scale, Divide(Extended{6399}, scale * scale)};
        for (const TComb& comb : drawing.Combs)
            if (!comb.Overdrawn)
                DrawComb(view, HairsAt(drawing, own, comb.Hairs), &lengths[comb.Hairs * kGridSize], comb, hairScale);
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
