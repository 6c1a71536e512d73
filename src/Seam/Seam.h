// How smoothly the two patches join: patch 1 at u = 1 against patch 2 at
// u = 0 along the shared boundary, for the position and the derivatives in u.
// Works on nets of its own; the drawing's control net is left alone.
#pragma once

#include "ControlPanel/BSpline.h"
#include "platform/arith.h"

#include <array>

// A point or vector of model space in extended precision.
struct TExtendedPoint {
    Extended X = 0, Y = 0, Z = 0;
};

// The nets of the two joined patches.
struct TJoinedNets {
    TControlNet First, Second;
};

// Returns the nets that the drawing gives its two patches: the initial net and the shifted one.
TJoinedNets JoinedNets();

// Returns the k-th derivative (k = 0..3) of the i-th basis polynomial at t,
// scaled by 1/36 like the basis itself.
Extended BasisDerivative(int i, int k, Extended t);

// Returns the k-th partial derivative in u of the patch of net at (u, v).
TExtendedPoint PatchDerivativeU(const TControlNet& net, int k, Extended u, Extended v);

// The largest difference of one quantity along the boundary, the v where it
// occurs, and for scale the largest length of the quantity on patch 1.
struct TSeamDifference {
    Extended Largest = 0;
    double AtV = 0;
    Extended LargestLength = 0;
};

// Returns the differences between patch nets.First at u = 1 and nets.Second at u = 0 of the
// position (as drawn) and of the first three derivatives in u (index = order), at the 21 grid
// values of v.
std::array<TSeamDifference, 4> SeamDifferences(const TJoinedNets& nets);
