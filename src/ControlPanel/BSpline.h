// The control net and the bicubic uniform B-spline patch it defines. The
// basis is scaled by 1/36, so a patch point is the textbook point scaled by
// 1/36 towards the origin.
#pragma once

#include "Graph3d_2005/Points.h"
#include "platform/real48.h"

// A 4 x 4 control net, [row i][column j]; rows go with u, columns with v.
using TControlNet = TPoint3D[4][4];

// The net of the patch being drawn.
extern TControlNet ControlNet;

// Writes the initial table into every point of net.
void ResetNet(TControlNet& net);

// Writes the initial table into every point of the control net.
void ResetControlNet();

// The basis's constant factor: the surface lies where the net scaled by it lies.
inline constexpr Extended kBasisScale = Extended{1} / 36;

// Returns the i-th uniform cubic B-spline basis polynomial at t, times 1/36.
// Inline, so that a call with a constant index becomes its one polynomial.
[[gnu::always_inline]] inline Real48 Basis(int i, Real48 t)
{
    constexpr Extended scale = kBasisScale;
    const Extended x = t;
    switch (i) {
    case 0: {
        const Extended a = 1 - x;
        const Extended b = (1 - x) * a;
        return ((1 - x) * b) * scale;
    }
    case 1: {
        const Extended p = x * (x * (x * 3));
        const Extended q = x * (x * 6);
        return ((p - q) + 4) * scale;
    }
    case 2: {
        const Extended p = x * (x * (x * -3));
        const Extended q = x * (x * 3) + p;
        return ((x * 3 + q) + 1) * scale;
    }
    default:
        return (x * (x * x)) * scale;
    }
}

// The four basis values of one parameter t.
struct TBasisValues {
    Real48 B[4];
};

// Returns Basis(i, t) for i = 0..3.
TBasisValues BasisValuesAt(Real48 t);

// The products Basis(i, u) * net[i][j] of one u, in extended precision: the
// part that all points of a patch at that u share.
struct TRowTerms {
    Extended X[4][4], Y[4][4], Z[4][4];
};

// Returns the row terms of net for the basis values of u.
TRowTerms RowTermsOf(const TControlNet& net, const TBasisValues& bu);

// Sets P to the patch point from the row terms of its u and the basis values of its v;
// the same bits as PatchPoint, which sums the same products in the same order.
void PatchPointFromTerms(TPoint3D& P, const TRowTerms& terms, const TBasisValues& bv);

// Sets P to the point of the patch of net at (u, v); u goes with the rows.
void PatchPointOf(const TControlNet& net, TPoint3D& P, Real48 u, Real48 v);

// Sets P to the point of the patch of ControlNet at (u, v); u goes with the rows.
void PatchPoint(TPoint3D& P, Real48 u, Real48 v);

