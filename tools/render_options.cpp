/*
 * Turns the command line into a RenderOptions in one pass from left to right and supplies the help
 * text. Flags are set directly; for an option with a value, a name lookup yields the field to
 * fill. Values are stored as the texts given, with no check here that a number is one.
 */
#include "render_options.h"

namespace {

// Returns the field that option name sets, or null for an unknown option.
std::string* FieldOf(RenderOptions& options, const std::string& name)
{
    // The pointer leads into the caller's options, so the parser can store a value without knowing
    // which option it has.
    if (name == "--x1") return &options.x1;
    if (name == "--x2") return &options.x2;
    if (name == "--y1") return &options.y1;
    if (name == "--alfa") return &options.alfa;
    if (name == "--beta") return &options.beta;
    if (name == "-o") return &options.output;
    if (name == "--points") return &options.points;
    return nullptr;
}

} // namespace

// error is only set, never cleared, so it must be empty on entry for the caller to tell success
// from failure.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error)
{
    RenderOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        // Parsing goes on after a flag, so a bad argument behind --help is still an error.
        if (args[i] == "--help" || args[i] == "--seam") {
            (args[i] == "--help" ? options.help : options.seam) = true;
            continue;
        }
        // Only arguments starting with "--" split, at their first '=': "--x1=-3" gives the name
        // "--x1" and the value "-3", while "-o=a.png" stays whole and is unknown.
        const size_t equals = args[i].rfind("--", 0) == 0 ? args[i].find('=') : std::string::npos;
        const std::string name = args[i].substr(0, equals);
        std::string* field = FieldOf(options, name);
        if (!field) {
            error = "unknown option '" + args[i] + "'";
            return RenderOptions();
        }
        // "--x1=" stores an empty text. Without '=', the next argument is taken whatever it looks
        // like, so "--x1 -3" works; a repeated option keeps its last value.
        if (equals != std::string::npos) {
            *field = args[i].substr(equals + 1);
        } else if (i + 1 < args.size()) {
            *field = args[++i];
        } else {
            error = "option '" + name + "' needs a value";
            return RenderOptions();
        }
    }
    return options;
}

std::string RenderUsage()
{
    // The defaults are spelled out by hand, so changing one, such as patchjoin.png, means changing
    // this text too.
    return "Usage: patchjoin-render [options]\n"
           "Draws the two joined B-spline patches as the Start button does and writes the picture.\n"
           "\n"
           "  --x1 TEXT      left bound of the world window (default -3)\n"
           "  --x2 TEXT      right bound (default 3)\n"
           "  --y1 TEXT      bottom bound (default -2); the top bound follows from the image\n"
           "  --alfa TEXT    horizontal viewing angle in degrees, a whole number (default 30)\n"
           "  --beta TEXT    vertical viewing angle in degrees, a whole number (default 20)\n"
           "  -o FILE        the picture: PNG, or 24-bit BMP when FILE ends in .bmp (default patchjoin.png)\n"
           "  --points FILE  every evaluated patch point, in order, as CSV\n"
           "  --seam         prints, instead of drawing, how smoothly the patches join: the largest\n"
           "                 difference between patch 1 at u = 1 and patch 2 at u = 0 along the shared\n"
           "                 boundary (v at the 21 grid values) of the position and of the first, second\n"
           "                 and third derivatives with respect to u. The position is the drawn point; the\n"
           "                 derivatives come from the derivative polynomials of the basis as drawn\n"
           "                 (scaled by 1/36, so in model units of the picture), in extended precision.\n"
           "  --help         shows this text\n"
           "\n"
           "Options also take the form --x1=-3. Exit status: 0 done, 1 floating-point fault\n"
           "(the picture is written as far as it was drawn), 2 bad usage or unwritable file.\n";
}
