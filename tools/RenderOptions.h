// The command line of patchjoin-render.
#pragma once

#include "Outputs/PictureFormat.h"

#include "Continuity/JoinBreak.h"
#include "Interaction/Headless.h"
#include "Shading/ShadeMode.h"

#include <optional>
#include <string>
#include <vector>

// The panel's inputs as texts, and the files to write.
struct TRenderOptions {
    TPanelInputs inputs;
    std::string output = "patchjoin.png"; // "-": standard output
    std::optional<std::string> formatName; // --format; none: the output's extension decides
    const TPictureFormat* format = nullptr; // the picture's format, once the options are checked
    std::optional<std::string> points;    // none: no points file
    std::optional<std::string> net;       // --net: the net file ("-": standard input); none: the design net
    std::optional<std::string> breakText; // --break: the continuity lab's settings
    std::optional<std::string> seamAt;    // --seam-at: the lab's seam, ROW,COL,rows|columns
    bool help = false;
    bool seam = false; // print the seam table instead of drawing
    bool seamJson = false; // print the seam report as JSON instead of drawing
    bool showNet = false; // draw the control net over the patches, as the view's "Show control net"
    bool showSeam = false; // draw the seams and their curvature combs, as the view's "Show seam"
    TShadeSettings shade;  // --shade, --stripes, --stripes-follow, --isolines, --range
    bool fit = false;      // --fit: the world window that the view's "Fit view" sets
    std::optional<std::string> size; // --size WxH as given; none: 500 x 505
    int width = 500, height = 505;   // the picture's size, once the options are checked
    std::optional<std::string> obj;  // --obj: the drawn surface as an OBJ mesh (its materials beside it)
    std::optional<std::string> stl;  // --stl: the drawn surface as an ASCII STL mesh
    bool legend = false; // the legend in the upper right corner, as the view's "Legend"
    bool axes = false;   // the X, Y, Z triad and the first patch's u, v, as the view's "Show axes"
    bool showBezier = false; // draw the lab's seam's Bézier nets, as the view's "Show Bézier nets"
    std::optional<std::string> combScale; // --comb-scale: the combs' scale factor, 0 < F <= 100
    // What the lab's texts say, once the options are checked: the seam (1,1,rows unless
    // --seam-at), the break (none without --break), the combs' scale (1 without --comb-scale).
    TLabSeam labSeam;
    std::optional<TBreakSettings> labBreak;
    double combScaleValue = 1;
};

// Returns the options that args (without the program name) give; on bad
// usage sets error to a one-line description and returns the defaults.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// Returns the text that --help prints.
std::string RenderUsage();
