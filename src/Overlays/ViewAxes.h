// Which way the model's axes and the first patch's parameters run: a small X, Y, Z triad in the
// picture's lower left corner, turning with the view, and u, v arrows at the first patch's corner
// (0, 0) along its derivatives S_u and S_v, each labelled in the program's font.
#pragma once

#include "Overlays/PictureLegend.h"

#include "Graph3d_2005/Draw3D.h"

class TNet;

// The colours of the triad's X, Y and Z, and of the u and v arrows.
inline constexpr TColour kAxisXColour{210, 0, 0}, kAxisYColour{0, 150, 0}, kAxisZColour{0, 0, 220};
inline constexpr TColour kArrowUColour{200, 100, 0}, kArrowVColour{130, 0, 200};
// The triad's box: its side and its distance from the picture's left and bottom edges, and an
// axis's length in the picture plane, in pixels at scale 1 (LegendScale scales them).
inline constexpr int kAxesBoxSide = 64, kAxesMargin = 6, kAxisLength = 22;
// The u and v arrows' length in pixels at scale 1.
inline constexpr int kParameterArrowLength = 40;

// Returns the box the triad takes on a picture of width x height, or none where it does not fit.
std::optional<TLegendBox> AxesBoxOf(int width, int height);

// Returns the pixel where the triad's arrow of the axis whose picture-plane image is image ends,
// from the pixel origin, length pixels long for a unit image: origin + length (image.X, -image.Y),
// rounded to the nearest pixel (halves to even).
TPixelPoint AxisArrowEnd(TPixelPoint origin, const TPoint2D& image, int length);

// Returns where the u arrow (u set) or the v arrow of net's first patch starts and ends, in
// pixels, by view's projection and mapping: from the pixel of S(0, 0) kParameterArrowLength
// (times the scale) pixels along the picture of S_u or S_v; none where a place has no 32-bit
// pixel or the derivative's picture is too short to have a direction.
struct TPixelArrow {
    TPixelPoint From, To;
};
std::optional<TPixelArrow> ParameterArrow(const TDraw3D& view, const TNet& net, bool u, int scale);

// Draws the triad of view's axis images into target's lower left corner (on a white box; nothing
// where the box does not fit) and the u, v arrows of net's first patch, two pixels wide, where
// their corner lies inside the picture; writes no pixel outside the bitmap.
void DrawViewAxes(const TDraw3D& view, TBitmap& target, const TNet& net);

// Returns the legend's rows of the u and v arrows.
std::vector<TLegendRow> AxesLegendRows();
