// The seam table: how smoothly the patches of a net join, as the renderer's --seam prints it
// and the view's "Seam report" window shows it.
#pragma once

#include "ControlPanel/Net.h"

#include <string>

// Returns the seam table of the surface of net and the order of continuity it shows. Sets up
// the floating-point unit first.
std::string SeamTable(const TNet& net);
