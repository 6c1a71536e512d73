// The limit normal of a patch: the unit vector along the cross product of its exact derivatives,
// for the mesh files.
#pragma once

#include "Seam/Seam.h"

#include "Graph3d_2005/Points.h"

// Returns the unit limit normal of the patch of net at (u, v), u with the rows: Su x Sv / |Su x Sv|
// from the basis's derivative polynomials in extended precision, each coordinate stored. Where
// Su (or Sv) vanishes against the size of the terms it sums (a tripled row or column), the lowest
// higher derivative in u (or v) that does not takes its place, turned as Su points just inside
// the patch: the limit of the normals around the point. 0 0 0 where there is none: all three
// derivatives vanish, or the two directions are parallel to within rounding. Raises no fault for
// any finite net.
TPoint3D LimitNormal(const TControlNet& net, Extended u, Extended v);
