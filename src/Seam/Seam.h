// How smoothly the patches of a net join. Two families of seams: between rows of patches, patch
// (i, j) at u = 1 against patch (i + 1, j) at u = 0, with the derivatives in u, along v; and
// between columns, patch (i, j) at v = 1 against patch (i, j + 1) at v = 0, with the derivatives
// in v, along u. Works on nets of its own; the drawing's control net is left alone.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/Net.h"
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

// The two families of seams: Rows between rows of patches (across u), Columns between columns
// of patches (across v).
enum class TSeamFamily { Rows, Columns };

// Sets patch to the net of patch (i, j) of net: rows i..i+3, columns j..j+3 (ResetNetFrom's cut).
void PatchNetOf(const TNet& net, int i, int j, TControlNet& patch);

// One seam: the patch (Row, Column) on its first side, the next one of its family on the other.
struct TSeamPlace {
    int Row = 0, Column = 0;
};

// Returns the number of seams of family in net: (R - 4) x (C - 3) between rows, (R - 3) x (C - 4)
// between columns, none where a net has fewer than 4 rows or columns.
int SeamCount(const TNet& net, TSeamFamily family);

// Returns seam n (0 .. SeamCount - 1) of family in net, row by row and in a row column by column.
TSeamPlace NthSeam(const TNet& net, TSeamFamily family, int n);

// Returns the patch on the other side of seam from its first patch.
TSeamPlace SecondPatch(TSeamFamily family, TSeamPlace seam);

// Returns the k-th derivative (k = 0..3) of the i-th basis polynomial at t,
// scaled by 1/36 like the basis itself.
Extended BasisDerivative(int i, int k, Extended t);

// Returns the partial derivative of the patch of net at (u, v), ku times in u and kv times in v.
TExtendedPoint PatchDerivative(const TControlNet& net, int ku, int kv, Extended u, Extended v);

// Returns the k-th partial derivative in u of the patch of net at (u, v).
TExtendedPoint PatchDerivativeU(const TControlNet& net, int k, Extended u, Extended v);

// Returns the k-th derivative across family's seams (in u for Rows, in v for Columns) of the patch
// of net, at the parameter across them and the parameter along them.
TExtendedPoint DerivativeAcross(const TControlNet& net, TSeamFamily family, int k, Extended across, Extended along);

// The largest difference of one quantity over the seams, the seam and the parameter along it
// where it occurs first, and for scale the largest length of the quantity on the seams' first
// patches.
struct TSeamDifference {
    Extended Largest = 0;
    double At = 0;
    TSeamPlace Seam;
    Extended LargestLength = 0;
};

// The differences of the position (as drawn) and of the first three derivatives across a
// seam (index = order).
using TSeamDifferences = std::array<TSeamDifference, 4>;

// Returns the differences between patch nets.First at u = 1 and nets.Second at u = 0 of the
// position (as drawn) and of the first three derivatives in u (index = order), at the 21 grid
// values of v.
TSeamDifferences SeamDifferences(const TJoinedNets& nets);

// Returns the differences over all seams of family in net, at the 21 grid values along each;
// all zero where the family has no seam.
TSeamDifferences FamilyDifferences(const TNet& net, TSeamFamily family);
