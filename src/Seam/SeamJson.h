// The seam report as JSON, for scripts and notebooks: the same figures and verdicts as the seam
// table, each number in full precision (the shortest text that reads back as the same 64-bit
// real). The schema is described in docs/seam-json.md.
#pragma once

#include "Seam/SeamMeasure.h"
#include "ControlPanel/Net.h"

#include <string>

// Returns the seam report of the surface of net as one JSON object and a line end. Sets up the
// floating-point unit first.
std::string SeamJson(const TNet& net);

// Returns the JSON object of the figures of families (on a surface of extent) for a net of
// rows x columns points, and a line end.
std::string SeamJsonOf(const std::vector<TFamilyMeasure>& families, Extended extent, int rows, int columns);
