// How smoothly the two patches join: patch 1 at u = 1 against patch 2 at
// u = 0 along the shared boundary, for the position and the derivatives in u.
#pragma once

#include "Graph3d_2005/Points.h"
#include "platform/arith.h"

#include <array>

// A point or vector of model space in extended precision.
struct TExtendedPoint {
    Extended X = 0, Y = 0, Z = 0;
};

// Returns the k-th derivative (k = 0..3) of the i-th basis polynomial at t,
// scaled by 1/36 like the basis itself.
Extended BasisDerivative(int i, int k, Extended t);

// Returns the k-th partial derivative in u of the patch of ControlNet at (u, v).
TExtendedPoint PatchDerivativeU(int k, Extended u, Extended v);

// The largest difference of one quantity along the boundary, the v where it
// occurs, and for scale the largest length of the quantity on patch 1.
struct TSeamDifference {
    Extended Largest = 0;
    double AtV = 0;
    Extended LargestLength = 0;
};

// Returns the differences of the position and of the first three derivatives
// in u (index = order) at the 21 grid values of v. Leaves ControlNet holding
// the second patch's net, as a drawing does.
std::array<TSeamDifference, 4> SeamDifferences();
