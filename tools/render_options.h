// The command line of patchjoin-render.
#pragma once

#include "ControlPanel/Headless.h"

#include <optional>
#include <string>
#include <vector>

// The picture's file format, chosen by the output file's extension.
enum class PictureFormat { Png, Bmp, Svg };

// The panel's inputs as texts, and the files to write.
struct RenderOptions {
    TPanelInputs inputs;
    std::string output = "patchjoin.png";
    PictureFormat format = PictureFormat::Png;
    std::optional<std::string> points; // none: no points file
    bool help = false;
    bool seam = false; // print the seam table instead of drawing
};

// Returns the options that args (without the program name) give; on bad
// usage sets error to a one-line description and returns the defaults.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error);

// Returns the format that the file name's extension (in any case) selects,
// or none for an extension the renderer does not write.
std::optional<PictureFormat> FormatOfName(const std::string& name);

// Returns the text that --help prints.
std::string RenderUsage();
