// The control net and the bicubic uniform B-spline patch it defines. The
// basis is scaled by 1/36, so a patch point is the textbook point scaled by
// 1/36 towards the origin.
#pragma once

#include "Graph3d_2005/Points.h"
#include "platform/real48.h"

// The 4 x 4 control net, [row i][column j]; rows go with u, columns with v.
extern TPoint3D ControlNet[4][4];

// Writes the initial table into every point of the control net.
void ResetControlNet();

// Returns the i-th uniform cubic B-spline basis polynomial at t, times 1/36.
// Inline, so that in PatchPoint's unrolled sums each call becomes its one polynomial.
[[gnu::always_inline]] inline Real48 Basis(int i, Real48 t)
{
    constexpr Extended scale = 1.0L / 36.0L;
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

// Sets P to the point of the patch of ControlNet at (u, v); u goes with the rows.
void PatchPoint(TPoint3D& P, Real48 u, Real48 v);

