// The legend of a curvature picture: its colour bar in the lower right corner with the end
// values and 0, part of the picture.
#pragma once

#include "Shading/ColourMap.h"
#include "Shading/ShadeMode.h"

#include <string>

class TBitmap;

// The legend's box: its size and its distance from the picture's right and bottom edges, in pixels.
inline constexpr int kLegendWidth = 136, kLegendHeight = 42, kLegendMargin = 6;

// Draws the legend of mode's colour map over range into target's lower right corner.
void DrawLegend(TBitmap& target, TShadeMode mode, const TCurvatureRange& range);

// Returns the texts of the legend's left end, middle and right end ("" where none), and its title.
struct TLegendTexts {
    std::string Left, Middle, Right, Title;
};
TLegendTexts LegendTexts(TShadeMode mode, const TCurvatureRange& range);
