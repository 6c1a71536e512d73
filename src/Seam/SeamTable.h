// The seam table: how smoothly the patches of a net join, as the renderer's --seam prints it
// and the view's "Seam report" window shows it.
#pragma once

#include "Seam/SeamMeasure.h"
#include "ControlPanel/Net.h"

#include <string>
#include <vector>

// Returns the seam table of the surface of net and the orders of continuity it shows. Sets up
// the floating-point unit first.
std::string SeamTable(const TNet& net);

// Returns the table of the figures of families (measured on a surface of extent), ending in the
// verdict line; pair: whether the one seam of the one family is that of two patches, which
// need no numbers; heading, where not empty, stands for the family's own.
std::string SeamTableOf(const std::vector<TFamilyMeasure>& families, Extended extent, bool pair,
                        const std::string& heading = "");

// Returns the verdict over families, with k the highest C kept and g the highest G kept: "not
// G0: a gap of D", "C{k}, not G1: a crease at ...", "C3 or smoother", or "C{k} and G{g}, not
// C{k+1}" with ", not G{g+1}" where g < 2.
std::string SeamVerdict(const std::vector<TFamilyMeasure>& families);

// Returns grid value n (0..20) along a seam as the text of n / 20: "0", "0.05", "0.2", "1".
std::string GridText(int n);

// Returns the name of the parameter across family's seams ("u" or "v") or along them.
const char* AcrossName(TSeamFamily family);
const char* AlongName(TSeamFamily family);
