#include "SeamOverlay.h"

#include "Graph3d_2005/Draw3D.h"
#include "Seam/Curvature.h"
#include "Surface.h"

#include <optional>
#include <vector>

namespace {

using TPixel = std::optional<TPixelPoint>;

// One hair of a comb: the isoline's point, and its curvature vector where it has one.
struct THair {
    TPoint3D Root, Kappa;
    bool Shown = false;
};

// A comb: the hairs of one isoline on one patch, at the grid values across the seam.
struct TComb {
    THair Hairs[kGridSize];
    TSeamColour Colour;
};

// Returns the pixel where view's projection and mapping put model point P, as Polyline3D does,
// or none where a step would fault.
TPixel PixelOf(const TDraw3D& view, const TPoint3D& P)
{
    const TPoint2D &ax = view.AxisImageX, &ay = view.AxisImageY, &az = view.AxisImageZ;
    TPoint2D p;
    TPixelPoint pixel;
    if (!TryStoreDouble(Extended{ax.X} * P.X + Extended{ay.X} * P.Y + Extended{az.X} * P.Z, p.X) ||
        !TryStoreDouble(Extended{ax.Y} * P.X + Extended{ay.Y} * P.Y + Extended{az.Y} * P.Z, p.Y) ||
        !TryRoundToInt32(view.PlaceX(p.X), pixel.X) || !TryRoundToInt32(view.PlaceY(p.Y), pixel.Y))
        return std::nullopt;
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
// (0..1). No fault: the basis weights there are at least 0 and sum to 1/6, so every partial sum of
// a coordinate stays within the net's range.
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

// Returns the comb of the patch of net along the isoline at along across family's seams.
TComb CombOf(const TControlNet& net, TSeamFamily family, Real48 along, TSeamColour colour)
{
    TComb comb;
    comb.Colour = colour;
    const auto grid = GridParameters();
    for (int n = 0; n < kGridSize; ++n) comb.Hairs[n] = HairAt(net, family, Real48(grid[n]), along);
    return comb;
}

// The seams' boundaries, each as the points of its first patch at 1 across the seam, and the
// combs across them.
struct TSeamDrawing {
    std::vector<std::array<TPoint3D, kGridSize>> Boundaries;
    std::vector<TComb> Combs;
};

// Adds the boundary of the seam between patches first and second of family, and its combs at the
// first, middle and last grid value along it, to drawing.
void AddSeam(TSeamDrawing& drawing, const TControlNet& first, const TControlNet& second, TSeamFamily family)
{
    const auto grid = GridParameters();
    std::array<TPoint3D, kGridSize> boundary;
    for (int n = 0; n < kGridSize; ++n) boundary[n] = DrawnPoint(first, family, 1, Real48(grid[n]));
    drawing.Boundaries.push_back(boundary);
    for (const int n : {0, kGridSize / 2, kGridSize - 1}) {
        drawing.Combs.push_back(CombOf(first, family, Real48(grid[n]), kFirstHairColour));
        drawing.Combs.push_back(CombOf(second, family, Real48(grid[n]), kSecondHairColour));
    }
}

// Returns the boundaries and combs of every seam of net, rows before columns, seam by seam.
TSeamDrawing SeamDrawingOf(const TNet& net)
{
    TSeamDrawing drawing;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        for (int n = 0; n < SeamCount(net, family); ++n) {
            const TSeamPlace seam = NthSeam(net, family, n), next = SecondPatch(family, seam);
            TControlNet first, second;
            PatchNetOf(net, seam.Row, seam.Column, first);
            PatchNetOf(net, next.Row, next.Column, second);
            AddSeam(drawing, first, second, family);
        }
    return drawing;
}

// Returns the length in pixels of the longest hair of combs before scaling.
Extended LongestHair(const TDraw3D& view, const std::vector<TComb>& combs)
{
    Extended longest = 0;
    for (const TComb& comb : combs)
        for (const THair& hair : comb.Hairs)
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
void Line(TDraw3D& view, const TPixel& a, const TPixel& b, TSeamColour colour)
{
    if (a && b) view.PutLine(*a, *b, colour.R, colour.G, colour.B);
}

// Draws comb's hairs, scale model units per unit of curvature, then the line through their tips.
void DrawComb(TDraw3D& view, const TComb& comb, Extended scale)
{
    TPixel tips[kGridSize];
    for (int n = 0; n < kGridSize; ++n) {
        if (!comb.Hairs[n].Shown) continue;
        tips[n] = TipOf(view, comb.Hairs[n], scale);
        Line(view, PixelOf(view, comb.Hairs[n].Root), tips[n], comb.Colour);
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

void DrawSeamOverlay(TDraw3D& view, const TNet& net)
{
    const TSeamDrawing drawing = SeamDrawingOf(net);
    // A longest hair this short before scaling is no bending a picture can show; the bound also
    // keeps the scale finite.
    const Extended longest = LongestHair(view, drawing.Combs);
    if (longest > 1e-300) {
        const Extended scale = Divide(kLongestHair, longest);
        for (const TComb& comb : drawing.Combs) DrawComb(view, comb, scale);
    }
    for (const auto& boundary : drawing.Boundaries) DrawBoundary(view, boundary);
}
