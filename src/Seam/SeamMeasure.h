// The figures of the seam report: for each family of seams, how far the two sides differ in
// position and in the first three derivatives across the seam (parametric continuity), and in
// position, normal and normal curvature across the seam (geometric continuity), each with the
// tolerance below which it counts as zero, in the drawn surface's units.
#pragma once

#include "Seam/Seam.h"

#include <array>
#include <vector>

// A patch as the measurement sees it: its drawn points and its derivatives, in the drawn
// surface's units. The seams of a net have B-spline patches on both sides; another kind of
// patch (the continuity lab's Bézier patch) declares itself through this.
class TPatchSurface {
public:
    virtual ~TPatchSurface() = default;
    // Returns the point at (u, v) as the picture draws it, widened.
    virtual TExtendedPoint Drawn(Real48 u, Real48 v) const = 0;
    // Returns the partial derivative at (u, v), ku times in u and kv times in v (ku + kv <= 3).
    virtual TExtendedPoint Derivative(int ku, int kv, Extended u, Extended v) const = 0;
    // Returns the sum of the sizes of the terms that Derivative sums there: how large its rounding may be.
    virtual Extended DerivativeSize(int ku, int kv, Extended u, Extended v) const = 0;
};

// Returns the sum over the 4 x 4 points of |wu[i] wv[j]| (|X| + |Y| + |Z| of points[i][j]): the
// sizes of the terms of the derivative that weighs point (i, j) by wu[i] wv[j].
Extended TermSizes(const TControlNet& points, const Extended (&wu)[4], const Extended (&wv)[4]);

// The B-spline patch of a 4 x 4 net, as drawn.
class TBSplinePatch : public TPatchSurface {
public:
    explicit TBSplinePatch(const TControlNet& net);
    TExtendedPoint Drawn(Real48 u, Real48 v) const override;
    TExtendedPoint Derivative(int ku, int kv, Extended u, Extended v) const override;
    Extended DerivativeSize(int ku, int kv, Extended u, Extended v) const override;

private:
    TControlNet net_;
};

// One seam to measure: the patch on its first side (at 1 across it), the patch on its second
// side (at 0), and the place of the first (counted from 0).
struct TSeamSides {
    const TPatchSurface* First;
    const TPatchSurface* Second;
    TSeamPlace Seam;
};

// Where a figure is largest: the seam (its first patch, from 0) and the grid value along it
// (0..20, the parameter Grid / 20).
struct TSeamSpot {
    TSeamPlace Seam;
    int Grid = 0;
};

// One figure of a family: its largest value over all seams and grid values, where that lies
// first, for scale the largest size of the quantity itself over both sides, the tolerance below
// which the figure counts as zero, and whether it does everywhere.
struct TSeamFigure {
    Extended Largest = 0;
    TSeamSpot At;
    Extended LargestLength = 0;
    Extended Tolerance = 0; // for the curvature, the tolerance at At (it differs from point to point)
    bool Zero = true;
};

// The figures of one family of seams.
struct TFamilyMeasure {
    TSeamFamily Family = TSeamFamily::Rows;
    int Seams = 0;
    // Differences of the drawn position and of the 1st..3rd derivatives across (index = order).
    std::array<TSeamFigure, 4> Parametric;
    // G0 the gap, G1 the angle of the normals (radians), G2 the difference of the normal
    // curvatures across the seam (index = order).
    std::array<TSeamFigure, 3> Geometric;
    // Points (of 21 a seam) where a side's first derivative across vanishes, so that its
    // normal is the limit normal and its curvature across is not measured; points where a side
    // has no normal at all, where neither G1 nor G2 is measured.
    int LimitNormals = 0, NoNormal = 0;
    // The highest order kept, up to 3 (C) and 2 (G); -1 where the sides do not meet.
    int C = -1, G = -1;
    // Below this the derivative along the seams counts as vanishing.
    Extended AlongZero = 0;
};

// The tolerances: a position (or gap) counts as zero up to kPositionZero x extent; a derivative
// difference up to kDerivativeZero x the derivative's largest length + kExtentZero x extent;
// an angle up to kAngleZero radians; a curvature difference up to kCurvatureZero x (the larger
// of the two curvatures + 1 / extent).
inline constexpr double kPositionZero = 1e-9, kDerivativeZero = 1e-9, kExtentZero = 1e-12;
inline constexpr double kAngleZero = 1e-7, kCurvatureZero = 1e-6;

// Returns the extent of the surface of net as drawn: the diagonal of the bounding box of its
// patches' grid points; 0 for a net without a patch. With replaced, the patch at replacedAt is
// that patch instead of the net's.
Extended DrawnExtent(const TNet& net, const TPatchSurface* replaced = nullptr, TSeamPlace replacedAt = {});

// Returns the figures of the seams of family, each measured at the 21 grid values along it,
// with the tolerances of a surface of extent.
TFamilyMeasure MeasureFamily(TSeamFamily family, const std::vector<TSeamSides>& seams, Extended extent);

// Returns whether the two sides of seam have one normal at the parameter along it (each side's
// normal, its limit where the derivative across vanishes, within kAngleZero of the other's),
// with the tolerances of vanishing that measure found for its family, and sets unit to the
// second side's.
bool CommonNormal(const TSeamSides& seam, TSeamFamily family, Real48 along, const TFamilyMeasure& measure, TExtendedPoint& unit);

// Returns the figures of the seams of family in net (none: Seams = 0).
TFamilyMeasure MeasureNetFamily(const TNet& net, TSeamFamily family, Extended extent);

// The figures of every family of seams that a net has, and the orders kept over all of them.
struct TNetMeasure {
    Extended Extent = 0;
    std::vector<TFamilyMeasure> Families; // rows before columns, only those with seams
    int C = 3, G = 2;
};

// Returns the figures of the seams of net. Sets up the floating-point unit first.
TNetMeasure MeasureNet(const TNet& net);
