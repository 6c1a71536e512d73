// The picture's legend: in its upper right corner, on a white box, one row for each kind of thing
// drawn (a small sample of it and a label in the program's font), part of the picture.
#pragma once

#include "platform/bitmap.h"

#include <optional>
#include <string>
#include <vector>

class TNet;
struct TSeamOverlayStyle;

// How a row's sample shows what it stands for.
enum class TLegendSample {
    Line,        // a line one pixel wide (isolines, the net's lines, tip lines)
    WideLine,    // a line three pixels wide (the chosen seam)
    Hairs,       // a comb's hairs: short upright lines of three heights
    Marker,      // the net's square marker
    RoundMarker, // the Bézier nets' round marker
    Swatch,      // a filled patch of the colour (a shaded surface)
    Stripes,     // black and white stripes (zebra)
};

// One row of the legend.
struct TLegendRow {
    TLegendSample Sample;
    TColour Colour;
    std::string Label; // in the bitmap font's characters
};

// A box in pixels: its left and top columns and rows, width and height.
struct TLegendBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TLegendBox&) const = default;
};

// The legend's distance from the picture's top and right edges, in pixels.
inline constexpr int kPictureLegendMargin = 6;

// Returns the font scale of the legend and of the axes on a picture of width x height: 1 up to
// 999 pixels on the shorter side, 2 up to 1499, and so on (a projector's picture reads from afar).
int LegendScale(int width, int height);

// Returns the box the legend of rows takes on a picture of width x height with bottomReserved
// pixels kept free above the bottom edge (a curvature mode's colour bar), and how many of the
// rows fit in it, the first ones: none where no row fits or the box is wider than the picture.
struct TLegendLayout {
    TLegendBox Box;
    size_t Rows = 0;
};
std::optional<TLegendLayout> LegendLayoutOf(const std::vector<TLegendRow>& rows, int width, int height, int bottomReserved);

// Draws the legend of rows into target's upper right corner as LegendLayoutOf lays it out (the
// rows that do not fit left out, nothing where none does); writes no pixel outside the bitmap.
void DrawPictureLegend(TBitmap& target, const std::vector<TLegendRow>& rows, int bottomReserved);

// Returns the rows of the control net overlay of net: its lines, and each kind of marker that
// one of its points has (a point of the blue patches only, of the red ones only, of both).
std::vector<TLegendRow> NetLegendRows(const TNet& net);

// Returns the rows of the seam overlay in style: the seams (the chosen one 3 pixels wide), the
// hairs of either side and the line through their tips.
std::vector<TLegendRow> SeamLegendRows(const TSeamOverlayStyle& style);

// Returns the words for the two patch colours of net: "first patch" and "second patch" for the
// design net's two, "the patch" for a net of one, "patches like (1,1)" and "their neighbours" for
// a chessboard of more.
struct TPatchColourWords {
    std::string First, Second;
    bool HasSecond = true;
};
TPatchColourWords PatchColourWords(const TNet& net);
