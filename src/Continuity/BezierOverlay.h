// "Show Bézier nets": the Bézier points of the two patches of one seam drawn over the picture,
// and across the seam what the B-spline construction guarantees, made visible: the shared
// boundary row, the first cross rows (each column's points either side of its boundary point,
// collinear with it and equally far: C1) and the A-frames (the second points reached by
// extending the first ones' legs meet in one point: C2).
#pragma once

#include "Continuity/BezierForm.h"
#include "Overlays/PictureLegend.h"

#include <cstdint>

class TDraw3D;

// The overlay's colours: the nets' lines, the boundary row, the C1 cross rows, the A-frames.
inline constexpr TColour kFirstBezierLine{150, 170, 235}, kSecondBezierLine{235, 165, 165};
inline constexpr TColour kBoundaryRowColour{120, 0, 120}, kCrossRowColour{230, 120, 0}, kAFrameColour{0, 140, 140};
// A round marker covers the pixels within this distance of the point's pixel (squared).
inline constexpr int kRoundMarkerRadiusSquared = 6;

// Draws the Bézier nets first and second, on the two sides of a seam of family (first at 1
// across it, second at 0), over view's picture with view's projection and mapping: each net's
// rows and columns, the A-frames, the cross rows, the boundary row, then a round marker on every
// point in its patch's colour (firstColour, secondColour). Raises no fault: a point whose
// pixel has no 32-bit place counts as outside the bitmap.
void DrawBezierOverlay(TDraw3D& view, TSeamFamily family, const TBezierNet& first, const TBezierNet& second,
                       TColour firstColour, TColour secondColour);

// Returns the legend's rows of the overlay: the round markers in the patches' colours
// (firstColour, secondColour), the boundary row, the cross rows and the A-frames.
std::vector<TLegendRow> BezierLegendRows(TColour firstColour, TColour secondColour);
