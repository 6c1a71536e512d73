// The curvature vector of an isoline that crosses the seams of a family, for the combs that show
// how the patches join.
#pragma once

#include "Seam/SeamMeasure.h"

// Sets kappa to the curvature vector (c' x c'') x c' / |c'|^4 of the isoline c of the patch of net
// that crosses family's seams (u runs for Rows, v for Columns) at the parameters across and
// along them, and returns whether it has one: not where c' vanishes against the size of the
// terms it sums (a tripled row). A curvature lost in the terms' rounding (a straight isoline)
// is zero. Raises no fault for any finite net.
bool IsolineCurvature(const TControlNet& net, TSeamFamily family, Extended across, Extended along, TExtendedPoint& kappa);

// The same for the isoline of patch (as the seam report measures it: its Derivative and
// DerivativeSize), for a patch that stands in for one of a net's.
bool IsolineCurvature(const TPatchSurface& patch, TSeamFamily family, Extended across, Extended along, TExtendedPoint& kappa);
