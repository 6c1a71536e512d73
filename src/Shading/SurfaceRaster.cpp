/*
 * Turns a net of patches into one sample per covered pixel: depth, patch index and the patch
 * parameters u and v. Rasterise runs two passes over the patches. MapGrid evaluates, projects and
 * maps the coarse grids, and the widest pixel step it finds sets one common split; RasterisePatch
 * then cuts each grid cell by that split and hands two triangles per cell to Triangle. Triangle
 * keeps the nearest surface in samples_ and lists newly covered pixels in covered_. The second
 * pass depends on the first for grid corners, and on its own patch order for the boundary corners
 * it passes on.
 */
#include "Shading/SurfaceRaster.h"

#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/arith.h"
#include "platform/real48.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kGrid = kGridSize; // the wireframe's 21 values of each parameter
// Cells are cut until the wireframe's grid cells, split into this many, are at most this many
// pixels wide, and into at most kMaxSplit.
constexpr int kCellPixels = 6, kMaxSplit = 24;
// Corners farther out than this many pixels leave their cells out (their edge functions stay in 64 bits).
constexpr int32_t kFarthestPixel = 1 << 28;

// Returns the model point's depth along toward.
double DepthOf(const TViewFrame& frame, const TPoint3D& P)
{
    // Only comparisons between depths of one drawing matter here, so the value needs no fixed
    // origin: a larger dot product is nearer.
    return frame.Toward.X * P.X + frame.Toward.Y * P.Y + frame.Toward.Z * P.Z;
}

// Returns whether the edge from a to b takes the pixel centres on it: exactly one of the two
// triangles that share it does.
bool TakesEdge(const TPixelPoint& a, const TPixelPoint& b)
{
    const int32_t dy = b.Y - a.Y, dx = b.X - a.X;
    // With y differences first, an edge from (0,0) to (0,5) is taken and its reverse is not. A
    // level edge is taken only when it runs toward smaller x. Triangle gives its corners one
    // turning sense, so two triangles on opposite sides of an edge walk it in opposite directions.
    return dy > 0 || (dy == 0 && dx < 0);
}

bool Far(const TPixelPoint& p)
{
    // Within 2^28 either way, two coordinates differ by at most 2^29, a product of differences by
    // at most 2^58, and the difference of two such products still fits.
    return p.X > kFarthestPixel || p.X < -kFarthestPixel || p.Y > kFarthestPixel || p.Y < -kFarthestPixel;
}

} // namespace

TViewFrame ViewFrameOf(const TDraw3D& view)
{
    TViewFrame f;
    f.Right = {view.AxisImageX.X, view.AxisImageY.X, view.AxisImageZ.X};
    f.Up = {view.AxisImageX.Y, view.AxisImageY.Y, view.AxisImageZ.Y};
    f.Toward = CrossOf(f.Right, f.Up);
    return f;
}

const TGridCorner& TSurfaceRaster::GridCorner(int p, int n, int k) const
{
    // Corners lie patch by patch, then by u, then by v. Corner (2, 3) of patch 1 is at (1 * 21 +
    // 2) * 21 + 3 = 486.
    return grid_[(static_cast<size_t>(p) * kGrid + n) * kGrid + k];
}

void TSurfaceRaster::Take(const TPoint3D& P)
{
    // The first point sets both ends of the box, because low_ and high_ still hold the last
    // drawing's values. Rasterise resets any_ for that reason.
    if (!any_) {
        low_ = high_ = P;
        any_ = true;
        return;
    }
    low_ = {std::min(low_.X, P.X), std::min(low_.Y, P.Y), std::min(low_.Z, P.Z)};
    high_ = {std::max(high_.X, P.X), std::max(high_.Y, P.Y), std::max(high_.Z, P.Z)};
}

void TSurfaceRaster::Rasterise(const TDraw3D& view, const TNet& net, int width, int height, const TPatchStandIn* standIn)
{
    width_ = width;
    height_ = height;
    // Must be set before MapGrid and RasterisePatch, which measure depth along this frame.
    frame_ = ViewFrameOf(view);
    // Only the pixels the last drawing covered need clearing, when the size stays.
    if (samples_.size() == static_cast<size_t>(width) * height) {
        // The indices are flat, so this also clears correctly when width and height change but
        // their product does not, as from 200 x 100 to 100 x 200.
        for (int32_t i : covered_) samples_[static_cast<size_t>(i)] = TPixelSample{};
    } else {
        samples_.assign(static_cast<size_t>(width) * height, TPixelSample{});
    }
    // Emptied only after the loop above has used it, and before the first evaluation: if a grid
    // point then faults, the list and the samples agree that nothing is covered.
    covered_.clear();
    patchColumns_ = net.PatchColumns();
    const int patches = net.PatchRows() * net.PatchColumns();
    // Refilled in the order of the patch loop, so that a patch's position here equals i * columns
    // + j, the index kept in the samples.
    derivatives_.clear();
    grid_.assign(static_cast<size_t>(patches) * kGrid * kGrid, TGridCorner{});
    gridPoints_.assign(static_cast<size_t>(patches) * kGrid * kGrid, TPoint3D{});
    gridValues_.clear();
    for (double t : GridParameters()) gridValues_.push_back(static_cast<double>(Extended{Real48(t)}));
    any_ = false;
    extent_ = 0;
    // Every patch's grid in the wireframe's order first: its faults come as the wireframe's would.
    int32_t widest = 0;
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            TControlNet patchNet;
            ResetNetFrom(patchNet, net, i, j);
            const TPatchStandIn* own = standIn && standIn->StandsFor(i, j) ? standIn : nullptr;
            if (own) {
                TPoint3D B[4][4];
                own->BezierPointsOf(B);
                derivatives_.push_back(TPatchDerivatives::OfBezier(B));
            } else {
                derivatives_.emplace_back(patchNet);
            }
            widest = std::max(widest, MapGrid(view, patchNet, i * patchColumns_ + j, own));
        }
    // One split for all, so that neighbouring patches meet at the same parameters.
    const int split = std::clamp((widest + kCellPixels - 1) / kCellPixels, 1, kMaxSplit);
    // Empty rows mean nothing to share, so the first row of patches cannot pick up corners from
    // the last drawing.
    lastRows_.assign(static_cast<size_t>(patchColumns_), {});
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            TControlNet patchNet;
            ResetNetFrom(patchNet, net, i, j);
            RasterisePatch(view, patchNet, i, j, split, standIn && standIn->StandsFor(i, j) ? standIn : nullptr);
        }
    // The box includes the finer corners as well as the grid, so this waits for the second pass. A
    // box of 3 x 4 x 12 gives 13; with no points the extent stays 0.
    if (any_) {
        const double dx = high_.X - low_.X, dy = high_.Y - low_.Y, dz = high_.Z - low_.Z;
        extent_ = __builtin_sqrt(dx * dx + dy * dy + dz * dz);
    }
}

int32_t TSurfaceRaster::MapGrid(const TDraw3D& view, const TControlNet& net, int patch, const TPatchStandIn* standIn)
{
    const std::array<double, kGrid> steps = GridParameters();
    TBasisValues basis[kGrid];
    TRowTerms terms;
    // Both parameters run through the same grid values, so one table serves u as basis[n] and v as
    // basis[k].
    for (int n = 0; n < kGrid; ++n) basis[n] = BasisValuesAt(steps[n]);
    TDrawObserver* observer = view.Observer();
    // As the isolines of constant u evaluate, project and map the grid: row by row, the row's
    // points, then their places, each point projected one ahead of its mapping.
    TPoint3D* points = &gridPoints_[static_cast<size_t>(patch) * kGrid * kGrid];
    TGridCorner* grid = &grid_[static_cast<size_t>(patch) * kGrid * kGrid];
    for (int n = 0; n < kGrid; ++n) {
        // The part that depends on u is worked out once per row and reused for its 21 points.
        if (!standIn) terms = RowTermsOf(net, basis[n]);
        for (int k = 0; k < kGrid; ++k) {
            if (standIn) standIn->PointAt(points[n * kGrid + k], Real48(steps[n]), Real48(steps[k]));
            else PatchPointFromTerms(points[n * kGrid + k], terms, basis[k]);
            if (observer) observer->PointEvaluated(points[n * kGrid + k], gridValues_[n], gridValues_[k]);
        }
        TPoint2D projected[kGrid];
        projected[0] = view.Project(points[n * kGrid]);
        for (int k = 0; k < kGrid; ++k) {
            // The order shows when a step faults: point k + 1 is projected before point k is
            // mapped, so a projection fault there comes first.
            if (k + 1 < kGrid) projected[k + 1] = view.Project(points[n * kGrid + k + 1]);
            TGridCorner& corner = grid[n * kGrid + k];
            corner.Place = {view.PlaceX(projected[k].X), view.PlaceY(projected[k].Y)};
            corner.Pixel.X = RoundToInt32(corner.Place.X);
            corner.Pixel.Y = RoundToInt32(corner.Place.Y);
            corner.Depth = DepthOf(frame_, points[n * kGrid + k]);
        }
    }
    // The isolines of constant v see the same points again.
    if (observer)
        for (int m = 0; m < kGrid; ++m)
            for (int k = 0; k < kGrid; ++k) observer->PointEvaluated(points[k * kGrid + m], gridValues_[k], gridValues_[m]);
    int32_t widest = 0;
    for (int n = 0; n < kGrid; ++n)
        for (int k = 0; k < kGrid; ++k) {
            const TPixelPoint& p = grid[n * kGrid + k].Pixel;
            // Looking only at the next row and the next column counts each neighbouring pair once;
            // the last row or column has no such neighbour and gives null.
            for (const TGridCorner* q : {n + 1 < kGrid ? &grid[(n + 1) * kGrid + k] : nullptr,
                                         k + 1 < kGrid ? &grid[n * kGrid + k + 1] : nullptr}) {
                if (!q) continue;
                // Widened first, since two 32-bit pixel values can lie farther apart than 32 bits
                // hold.
                const int64_t dx = static_cast<int64_t>(q->Pixel.X) - p.X, dy = static_cast<int64_t>(q->Pixel.Y) - p.Y;
                // The longer of the two axis distances counts: a step of 3 across and 42 down is
                // 42 wide.
                const int64_t d = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
                widest = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(widest, d), INT32_MAX));
            }
        }
    return widest;
}

void TSurfaceRaster::RasterisePatch(const TDraw3D& view, const TControlNet& net, int i, int j, int split,
                                    const TPatchStandIn* standIn)
{
    const int patch = i * patchColumns_ + j;
    const std::array<double, kGrid> steps = GridParameters();
    const TGridCorner* grid = &grid_[static_cast<size_t>(patch) * kGrid * kGrid];
    const TPoint3D* points = &gridPoints_[static_cast<size_t>(patch) * kGrid * kGrid];
    // The last grid value adds the one. A widest step of 50 pixels gives split (50 + 5) / 6 = 9,
    // and so 181 values a side.
    const int count = (kGrid - 1) * split + 1;
    // The finer parameter values: split steps between neighbouring grid values, the grid's own kept.
    std::vector<double> fine(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) {
        const int n = r / split, s = r % split;
        // With split 9, r = 23 lies 5/9 of the way from grid value 2 to 3. The last r has s = 0,
        // so steps[n + 1] is not read past the end.
        fine[static_cast<size_t>(r)] = s == 0 ? steps[n] : steps[n] + (steps[n + 1] - steps[n]) * s / split;
    }
    std::vector<TBasisValues> fineBasis(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) fineBasis[static_cast<size_t>(r)] = BasisValuesAt(fine[static_cast<size_t>(r)]);
    corners_.assign(static_cast<size_t>(count) * count, TCorner{});
    std::vector<TCorner>& above = lastRows_[static_cast<size_t>(j)];
    const bool shareRow = !standIn && i > 0 && static_cast<int>(above.size()) == count;
    const bool shareColumn = !standIn && j > 0 && static_cast<int>(lastColumn_.size()) == count;
    for (int r = 0; r < count; ++r) {
        const bool gridRow = r % split == 0;
        const TRowTerms rowTerms = standIn ? TRowTerms{} : RowTermsOf(net, fineBasis[static_cast<size_t>(r)]);
        const double u = static_cast<double>(Extended{Real48(fine[static_cast<size_t>(r)])});
        for (int c = 0; c < count; ++c) {
            TCorner& corner = corners_[static_cast<size_t>(r) * count + c];
            corner.U = u;
            corner.V = static_cast<double>(Extended{Real48(fine[static_cast<size_t>(c)])});
            // The boundary the patch shares with the one above, or to the left: that one's corners.
            const TCorner* shared = r == 0 && shareRow ? &above[static_cast<size_t>(c)]
                                    : c == 0 && shareColumn ? &lastColumn_[static_cast<size_t>(r)]
                                                            : nullptr;
            if (shared) {
                // U and V stay this patch's own, since the same point has other parameters in the
                // neighbour. The point is already in the box, and an invalid corner stays invalid
                // on both sides.
                corner.Pixel = shared->Pixel;
                corner.Depth = shared->Depth;
                corner.Valid = shared->Valid;
                continue;
            }
            if (gridRow && c % split == 0) {
                // Reuses what MapGrid computed, so a grid point is neither evaluated nor projected
                // twice.
                const TGridCorner& g = grid[(r / split) * kGrid + c / split];
                corner.Pixel = g.Pixel;
                corner.Depth = g.Depth;
                corner.Valid = true;
                Take(points[(r / split) * kGrid + c / split]);
                continue;
            }
            TPoint3D P;
            try {
                if (standIn) standIn->PointAt(P, Real48(fine[static_cast<size_t>(r)]), Real48(fine[static_cast<size_t>(c)]));
                else PatchPointFromTerms(P, rowTerms, fineBasis[static_cast<size_t>(c)]);
            } catch (const EMathError&) {
                continue; // a sum beyond the 64-bit range: the wireframe's grid would have faulted first
            }
            // Valid is still false from the assign above, so skipping here is enough to drop the
            // cells that touch this corner.
            if (!view.TryPixelOf(P, corner.Pixel)) continue;
            corner.Depth = DepthOf(frame_, P);
            corner.Valid = true;
            Take(P);
        }
    }
    // Saved for the patch below in column j. It must follow the corner loop, which still reads the
    // old row through the same reference.
    above.assign(corners_.end() - count, corners_.end());
    lastColumn_.resize(static_cast<size_t>(count));
    for (int r = 0; r < count; ++r) lastColumn_[static_cast<size_t>(r)] = corners_[static_cast<size_t>(r) * count + count - 1];
    // The stand-in's boundaries are its own: the patches after it share none of them.
    if (standIn) {
        above.clear();
        lastColumn_.clear();
    }
    for (int r = 0; r + 1 < count; ++r)
        for (int c = 0; c + 1 < count; ++c) {
            const TCorner& a = corners_[static_cast<size_t>(r) * count + c];
            const TCorner& b = corners_[static_cast<size_t>(r + 1) * count + c];
            const TCorner& d = corners_[static_cast<size_t>(r + 1) * count + c + 1];
            const TCorner& e = corners_[static_cast<size_t>(r) * count + c + 1];
            if (!a.Valid || !b.Valid || !d.Valid || !e.Valid) continue;
            // The two triangles share the diagonal from a to d; TakesEdge decides which one gets
            // the pixel centres on it.
            Triangle(a, b, d, patch);
            Triangle(a, d, e, patch);
        }
}

void TSurfaceRaster::Triangle(const TCorner& a0, const TCorner& b0, const TCorner& c0, int patch)
{
    if (Far(a0.Pixel) || Far(b0.Pixel) || Far(c0.Pixel)) return;
    const TCorner* a = &a0;
    const TCorner* b = &b0;
    const TCorner* c = &c0;
    auto edge = [](const TPixelPoint& p, const TPixelPoint& q, int64_t x, int64_t y) {
        // Twice the signed area of p, q and (x, y): zero on the line through p and q, with
        // opposite signs on its two sides.
        return (int64_t{q.X} - p.X) * (y - p.Y) - (int64_t{q.Y} - p.Y) * (x - p.X);
    };
    int64_t area = edge(a->Pixel, b->Pixel, c->Pixel.X, c->Pixel.Y);
    // Corners on one line cover no pixel, and the division by area below needs a nonzero value.
    if (area == 0) return;
    if (area < 0) {
        // Exchanging two corners reverses the turning sense, so inside points have three weights
        // of zero or more.
        std::swap(b, c);
        area = -area;
    }
    // The corners' bounding box is cut to the picture, which keeps the writes to samples_ in
    // range; a triangle wholly outside leaves an empty box.
    const int32_t minX = std::max<int32_t>(0, std::min({a->Pixel.X, b->Pixel.X, c->Pixel.X}));
    const int32_t maxX = std::min<int32_t>(width_ - 1, std::max({a->Pixel.X, b->Pixel.X, c->Pixel.X}));
    const int32_t minY = std::max<int32_t>(0, std::min({a->Pixel.Y, b->Pixel.Y, c->Pixel.Y}));
    const int32_t maxY = std::min<int32_t>(height_ - 1, std::max({a->Pixel.Y, b->Pixel.Y, c->Pixel.Y}));
    if (minX > maxX || minY > maxY) return;
    // The weight of each corner is the edge function of the edge across from it.
    const bool takeA = TakesEdge(b->Pixel, c->Pixel), takeB = TakesEdge(c->Pixel, a->Pixel),
               takeC = TakesEdge(a->Pixel, b->Pixel);
    // Moving one pixel right changes an edge function by minus the edge's y difference, so the row
    // loop only adds. In integers this stays exact.
    const int64_t stepA = -(int64_t{c->Pixel.Y} - b->Pixel.Y), stepB = -(int64_t{a->Pixel.Y} - c->Pixel.Y),
                  stepC = -(int64_t{b->Pixel.Y} - a->Pixel.Y);
    const double inverse = 1.0 / static_cast<double>(area);
    for (int32_t y = minY; y <= maxY; ++y) {
        int64_t wa = edge(b->Pixel, c->Pixel, minX, y), wb = edge(c->Pixel, a->Pixel, minX, y),
                wc = edge(a->Pixel, b->Pixel, minX, y);
        TPixelSample* row = &samples_[static_cast<size_t>(y) * width_];
        for (int32_t x = minX; x <= maxX; ++x, wa += stepA, wb += stepB, wc += stepC) {
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !takeA) || (wb == 0 && !takeB) || (wc == 0 && !takeC)) continue;
            // The weights sum to area, so these fractions sum to 1. For corners (0,0), (4,0),
            // (0,4) the area is 16, and pixel (1,1) has weights 8, 4 and 4, giving 0.5, 0.25 and
            // 0.25.
            const double la = static_cast<double>(wa) * inverse, lb = static_cast<double>(wb) * inverse,
                         lc = static_cast<double>(wc) * inverse;
            const double depth = la * a->Depth + lb * b->Depth + lc * c->Depth;
            TPixelSample& s = row[x];
            // An uncovered pixel is listed once and takes the point whatever its depth, so the
            // initial depth of 0 is never compared. Afterwards only a strictly smaller depth
            // loses, which lets the later patch win a tie.
            if (s.Patch < 0) covered_.push_back(y * width_ + x);
            else if (depth < s.Depth) continue;
            s.Depth = depth;
            s.U = la * a->U + lb * b->U + lc * c->U;
            s.V = la * a->V + lb * b->V + lc * c->V;
            s.Patch = patch;
        }
    }
}
