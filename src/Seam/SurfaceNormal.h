// The limit normal of a patch: the unit vector along the cross product of its exact first
// derivatives, for the mesh files.
#pragma once

#include "Seam/Seam.h"

#include "Graph3d_2005/Points.h"

// Returns the unit normal Su x Sv / |Su x Sv| of the patch of net at (u, v), u with the rows,
// from the basis's derivative polynomials in extended precision, each coordinate stored; 0 0 0
// where the patch has none: where Su or Sv vanishes against the size of the terms it sums (a
// tripled row or column), or the two are parallel to within rounding. Raises no fault for any
// finite net.
TPoint3D LimitNormal(const TControlNet& net, Extended u, Extended v);
