// The command line of patchjoin-render.
#pragma once

#include <string>
#include <vector>

// The panel's inputs as texts, and the files to write.
struct RenderOptions {
    std::string x1 = "-3", x2 = "3", y1 = "-2";
    std::string alfa = "30", beta = "20";
    std::string output = "patchjoin.png";
    std::string points; // empty: no points file
    bool help = false;
    bool seam = false; // print the seam table instead of drawing
};

// Returns the options that args (without the program name) give; on bad
// usage sets error to a one-line description and returns the defaults.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// Returns the text that --help prints.
std::string RenderUsage();
