// The picture as vectors (SVG) for slides and papers.
#pragma once

#include "Outputs/DrawnPolylines.h"

#include <cstdio>
#include <string>

// Returns the SVG document of a width x height picture on white with the polylines, each in its colour.
std::string SvgText(const TDrawnPolylines& drawn, int width, int height);

