#include "Overlays/SeamOverlay.h"

#include "Graph3d_2005/Draw3D.h"
#include "Seam/Curvature.h"
#include "ControlPanel/Surface.h"

#include <algorithm>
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
// that side's colour.
struct TComb {
    size_t Hairs;
    TColour Colour;
};

// Returns the pixel where view's projection and mapping put model point P, as Polyline3D does,
// or none where a step would fault.
TPixel PixelOf(const TDraw3D& view, const TPoint3D& P)
{
    TPixelPoint pixel;
    if (!view.TryPixelOf(P, pixel)) return std::nullopt;
    return pixel;
}

// Returns the length in pixels of model vector k after projection and mapping.
Extended PixelLength(const TDraw3D& view, const TPoint3D& k)
{
    const TPoint2D &ax = view.AxisImageX, &ay = view.AxisImageY, &az = view.AxisImageZ;
    const Extended x = Extended{view.ScaleX} * (Extended{ax.X} * k.X + Extended{ay.X} * k.Y + Extended{az.X} * k.Z);
    const Extended y = Extended{view.ScaleY} * (Extended{ax.Y} * k.X + Extended{ay.Y} * k.Y + Extended{az.Y} * k.Z);
    return SquareRoot(x * x + y * y);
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
void AddComb(TSeamDrawing& drawing, const TNet& net, TSeamFamily family, TSeamPlace place, int k, TColour colour)
{
    const size_t patches = static_cast<size_t>((net.Rows() - 3) * (net.Columns() - 3));
    const size_t index = ((family == TSeamFamily::Rows ? 0 : patches) +
                          static_cast<size_t>(place.Row * (net.Columns() - 3) + place.Column)) * 3 + static_cast<size_t>(k);
    if (!drawing.Hairs[index]) {
        TControlNet patch;
        PatchNetOf(net, place.Row, place.Column, patch);
        drawing.Hairs[index] = HairsOf(patch, family, Real48(GridParameters()[kCombIsolines[k]]));
    }
    drawing.Combs.push_back({index, colour});
}

// Adds the boundary of seam of family in net, and its combs at the first, middle and last grid
// value along it, to drawing.
void AddSeam(TSeamDrawing& drawing, const TNet& net, TSeamFamily family, TSeamPlace seam)
{
    const auto grid = GridParameters();
    TControlNet first;
    PatchNetOf(net, seam.Row, seam.Column, first);
    std::array<TPoint3D, kGridSize> boundary;
    for (int n = 0; n < kGridSize; ++n) boundary[n] = DrawnPoint(first, family, 1, Real48(grid[n]));
    drawing.Boundaries.push_back(boundary);
    for (int k = 0; k < 3; ++k) {
        AddComb(drawing, net, family, seam, k, kFirstHairColour);
        AddComb(drawing, net, family, SecondPatch(family, seam), k, kSecondHairColour);
    }
}

// Returns the boundaries and combs of every seam of net, rows before columns, seam by seam.
TSeamDrawing SeamDrawingOf(const TNet& net)
{
    TSeamDrawing drawing;
    drawing.Hairs.resize(static_cast<size_t>(std::max(0, (net.Rows() - 3) * (net.Columns() - 3))) * 2 * 3);
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int n = 0; n < SeamCount(net, family); ++n) AddSeam(drawing, net, family, NthSeam(net, family, n));
    return drawing;
}

// Returns the length in pixels of the longest hair of drawing before scaling.
Extended LongestHair(const TDraw3D& view, const TSeamDrawing& drawing)
{
    Extended longest = 0;
    for (const std::optional<THairs>& hairs : drawing.Hairs)
        if (hairs)
            for (const THair& hair : *hairs)
                if (hair.Shown) longest = std::max(longest, PixelLength(view, hair.Kappa));
    return longest;
}

// Returns the pixel of hair's tip, scale model units from its root against its curvature.
TPixel TipOf(const TDraw3D& view, const THair& hair, Extended scale)
{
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

// Draws hairs in colour, scale model units per unit of curvature, then the line through their tips.
void DrawComb(TDraw3D& view, const THairs& hairs, TColour colour, Extended scale)
{
    TPixel tips[kGridSize];
    for (int n = 0; n < kGridSize; ++n) {
        if (!hairs[n].Shown) continue;
        tips[n] = TipOf(view, hairs[n], scale);
        Line(view, PixelOf(view, hairs[n].Root), tips[n], colour);
    }
    for (int n = 1; n < kGridSize; ++n) Line(view, tips[n - 1], tips[n], kTipLineColour);
}

// Draws boundary as the polyline of its points in the seam's green.
void DrawBoundary(TDraw3D& view, const std::array<TPoint3D, kGridSize>& boundary)
{
    TPixel previous = PixelOf(view, boundary[0]);
    for (int n = 1; n < kGridSize; ++n) {
        const TPixel next = PixelOf(view, boundary[n]);
        Line(view, previous, next, kSeamColour);
        previous = next;
    }
}

} // namespace

struct TKeptSeams::TKept {
    TNet Net;
    TSeamDrawing Drawing;
};

TKeptSeams::TKeptSeams() = default;
TKeptSeams::~TKeptSeams() = default;

void TKeptSeams::Drop() { kept_.reset(); }

void DrawSeamOverlay(TDraw3D& view, const TNet& net)
{
    DrawSeamOverlay(view, net, nullptr);
}

void DrawSeamOverlay(TDraw3D& view, const TNet& net, TKeptSeams* kept)
{
    std::optional<TSeamDrawing> fresh;
    if (!kept || !kept->kept_ || !(kept->kept_->Net == net)) {
        if (kept) kept->kept_.reset();
        fresh = SeamDrawingOf(net);
        if (kept) kept->kept_.reset(new TKeptSeams::TKept{net, std::move(*fresh)});
    }
    const TSeamDrawing& drawing = kept ? kept->kept_->Drawing : *fresh;
    // A longest hair this short before scaling is no bending a picture can show; the bound also
    // keeps the scale finite.
    const Extended longest = LongestHair(view, drawing);
    if (longest > 1e-300) {
        const Extended scale = Divide(kLongestHair, longest);
        for (const TComb& comb : drawing.Combs) DrawComb(view, *drawing.Hairs[comb.Hairs], comb.Colour, scale);
    }
    for (const auto& boundary : drawing.Boundaries) DrawBoundary(view, boundary);
}
