// What the renderer's options make of the program before it draws: the one place that turns
// TRenderOptions into the program's state, for patchjoin-render and the Python module alike.
#pragma once

#include "RenderOptions.h"

#include "ControlPanel/Net.h"
#include "Interaction/Headless.h"

#include <string>
#include <vector>

// A line the renderer says before it draws: a warning, or a fault that makes the run's status 1
// while the drawing goes on.
struct TRenderNote {
    std::string text; // without the program's name
    bool fault = false;
};

// Gives program the inputs, the net (null: the design net, left as the program starts), the
// overlays, the picture's size and the fitted window that options ask for, drawing nothing;
// returns, in order, what the renderer says of them: a window that cannot be fit, each text that
// is no number and the value the panel reads it as.
std::vector<TRenderNote> ApplyRenderOptions(THeadlessProgram& program, const TRenderOptions& options, const TNet* net);

// Returns why the lab's options cannot be used on net ("" where they can): the net has no such
// seam, or a setting needs the join's normal where it has none.
std::string LabRefusal(const TRenderOptions& options, const TNet& net);

// Returns the seam report that options ask for (--seam: the table; --seam-json: the JSON) of
// net, or of the lab's seam alone where --break or --seam-at choose one.
std::string SeamReportOf(const TRenderOptions& options, const TNet& net);
