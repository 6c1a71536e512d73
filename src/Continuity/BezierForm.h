// The Bézier form of a bicubic uniform B-spline patch: the same surface, given by 4 x 4 Bézier
// points in the drawn surface's scale (the B-spline net x 1/36, as the net overlay draws it),
// evaluated with the Bernstein polynomials.
#pragma once

#include "Seam/SeamMeasure.h"

#include <array>

// The 4 x 4 Bézier points of a patch, [row i][column j]; rows go with u, columns with v.
struct TBezierNet {
    std::array<std::array<TPoint3D, 4>, 4> B{};
};

// Returns the Bézier points of the B-spline patch of net, in the drawn surface's scale: each
// cubic's change of basis, b0 = (P0 + 4P1 + P2)/6, b1 = (2P1 + P2)/3, b2 = (P1 + 2P2)/3,
// b3 = (P1 + 4P2 + P3)/6, along the rows, then the columns, and the basis's 1/36, summed in
// extended precision with whole weights and divided once.
TBezierNet BezierFormOf(const TControlNet& net);

// Returns the k-th derivative (k = 0..3) of the i-th cubic Bernstein polynomial at t.
Extended BernsteinDerivative(int i, int k, Extended t);

// Returns the partial derivative of the Bézier patch at (u, v), ku times in u and kv times in v.
TExtendedPoint BezierDerivative(const TBezierNet& net, int ku, int kv, Extended u, Extended v);

// Returns the point of the Bézier patch at (u, v) as it is drawn: summed in extended precision
// and rounded to 64-bit reals.
TPoint3D BezierPoint(const TBezierNet& net, Real48 u, Real48 v);

// A Bézier patch as the seam measurement sees it.
class TBezierPatch : public TPatchSurface {
public:
    explicit TBezierPatch(const TBezierNet& net) : net_(net) {}
    TExtendedPoint Drawn(Real48 u, Real48 v) const override;
    TExtendedPoint Derivative(int ku, int kv, Extended u, Extended v) const override;
    Extended DerivativeSize(int ku, int kv, Extended u, Extended v) const override;
    const TBezierNet& Net() const { return net_; }

private:
    TBezierNet net_;
};
