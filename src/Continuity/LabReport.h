// The seam report of the continuity lab's seam: the figures of that one seam with its second
// patch broken (or only turned into its Bézier form), as --seam and --seam-json print them with
// --break or --seam-at.
#pragma once

#include "Continuity/JoinBreak.h"

#include <optional>

#include <string>

// Returns the table of seam of net with its second patch broken by settings (none: the
// B-spline patches as drawn, unbroken). Sets up the floating-point unit first.
std::string LabSeamTable(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings);

// Returns the same figures as JSON (the schema of SeamJson, one family of one seam, and the
// key "break" with the settings).
std::string LabSeamJson(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings);

// Returns the figures of seam of net broken by settings, and sets extent to the surface's.
TFamilyMeasure LabSeamMeasure(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings, Extended& extent);
