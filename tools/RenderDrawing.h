// What the renderer's options make of the program before it draws: the one place that turns
// TRenderOptions into the program's state, for patchjoin-render and the Python module alike.
#pragma once

#include "RenderOptions.h"

#include "ControlPanel/Net.h"
#include "Interaction/Headless.h"

#include <string>
#include <vector>

// Gives program the inputs, the net (null: the design net, left as the program starts) and the
// overlays that options ask for, drawing nothing; returns what the renderer warns of, one line
// each without the program's name: every text that is no number and the value the panel reads.
std::vector<std::string> ApplyRenderOptions(THeadlessProgram& program, const TRenderOptions& options, const TNet* net);

// Returns why the lab's options cannot be used on net ("" where they can): the net has no such
// seam, or a setting needs the join's normal where it has none.
std::string LabRefusal(const TRenderOptions& options, const TNet& net);
