// What the renderer's options make of the program before it draws: the one place that turns
// RenderOptions into the program's state, for patchjoin-render and the Python module alike.
#pragma once

#include "render_options.h"

#include "ControlPanel/Headless.h"
#include "ControlPanel/Net.h"

#include <string>
#include <vector>

// Gives program the inputs, the net (null: the design net, left as the program starts) and the
// overlays that options ask for, drawing nothing; returns what the renderer warns of, one line
// each without the program's name: every text that is no number and the value the panel reads.
std::vector<std::string> ApplyRenderOptions(THeadlessProgram& program, const RenderOptions& options, const TNet* net);
