// The control net drawn over the patches, where the drawn surface's control points lie: each
// point scaled by the basis's constant, projected and mapped as the isolines are.
#pragma once

#include "Graph3d_2005/DrawObserver.h"
#include "ControlPanel/Net.h"

class TDraw3D;

// The overlay's colours: the lines, and the markers of points that only blue patches use (of the
// design net: the first patch), only red ones use (the second), and both kinds use.
inline constexpr uint8_t kNetLineGrey = 128;
inline constexpr TColour kFirstOnlyMarker{100, 150, 255}, kSecondOnlyMarker{255, 120, 120}, kSharedMarker{160, 0, 160};
// A marker is a filled square of this many pixels a side, centred on the point's pixel.
inline constexpr int kMarkerSize = 5;

// Returns the point of the drawn surface's scale for net point P: each coordinate times the
// basis's constant in extended precision, stored.
TPoint3D ScaledNetPoint(const TPoint3D& P);

// Sets place to where view's projection and mapping put net point P before rounding, and returns
// whether that place exists without a fault (a projection beyond the 64-bit range has none).
bool NetPointPlace(const TDraw3D& view, const TPoint3D& P, TPixelPlace& place);

// Returns the marker colour of point (r, c) of net: which colours the patches that use it have.
TColour MarkerColourOf(const TNet& net, int r, int c);

// Draws net over view's picture with view's current projection and mapping: each row as a
// polyline, then each column, in grey; then each point's marker, row by row. Raises no fault: a
// point whose pixel does not fit a 32-bit integer counts as outside the bitmap.
void DrawNetOverlay(TDraw3D& view, const TNet& net);
