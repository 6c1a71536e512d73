#include "RenderOptions.h"

#include "Outputs/Quoted.h"

namespace {

// Returns the field that option name sets, or null for an unknown option.
std::string* FieldOf(TRenderOptions& options, const std::string& name)
{
    if (name == "--x1") return &options.inputs.X1;
    if (name == "--x2") return &options.inputs.X2;
    if (name == "--y1") return &options.inputs.Y1;
    if (name == "--alfa") return &options.inputs.Alfa;
    if (name == "--beta") return &options.inputs.Beta;
    if (name == "-o") return &options.output;
    if (name == "--format") return &options.formatName.emplace();
    if (name == "--points") return &options.points.emplace();
    if (name == "--net") return &options.net.emplace();
    return nullptr;
}

// Returns whether arg names an option rather than being a value. Texts such
// as "-3", "-.5e1" or "-" are values, so a negative number can follow its option.
bool IsOptionName(const std::string& arg)
{
    return arg.rfind("--", 0) == 0 || arg == "-o";
}

// Returns the picture's format that the options choose, or null after setting error.
const TPictureFormat* ChosenFormat(const TRenderOptions& options, std::string& error)
{
    if (options.formatName) {
        const TPictureFormat* format = FormatNamed(*options.formatName);
        if (!format) error = "'--format' takes " + FormatList("") + ", not " + Quoted(*options.formatName);
        return format;
    }
    const TPictureFormat* format = FormatOfFile(options.output);
    const std::string shown = options.output == "-" ? "standard output" : Quoted(options.output);
    if (!format)
        error = shown + " has no picture extension the renderer writes (" + FormatList(".") +
                "): choose the format with --format " + FormatList("");
    return format;
}

// Returns the error of options that contradict each other, or "" when they agree.
std::string CheckCombination(const TRenderOptions& options, const std::string& firstDrawingOption)
{
    if (options.seam && options.seamJson) return "'--seam' and '--seam-json' each print the seam report: choose one";
    if (options.seam && !firstDrawingOption.empty())
        return "'--seam' prints the seam table and draws nothing, so it takes no '" + firstDrawingOption + "'";
    if (options.seamJson && !firstDrawingOption.empty())
        return "'--seam-json' prints the seam report and draws nothing, so it takes no '" + firstDrawingOption + "'";
    if (options.output.empty()) return "the file name after '-o' is empty";
    if (options.points && options.points->empty()) return "the file name after '--points' is empty";
    if (options.net && options.net->empty()) return "the file name after '--net' is empty";
    return "";
}

} // namespace

TRenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error)
{
    TRenderOptions options;
    std::string firstDrawingOption; // for refusing --seam with options it would ignore
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "--seam" || args[i] == "--seam-json") {
            (args[i] == "--help" ? options.help : args[i] == "--seam" ? options.seam : options.seamJson) = true;
            continue;
        }
        if (args[i] == "--show-net" || args[i] == "--show-seam") {
            (args[i] == "--show-net" ? options.showNet : options.showSeam) = true;
            if (firstDrawingOption.empty()) firstDrawingOption = args[i];
            continue;
        }
        size_t equals = args[i].find('=');
        if (!IsOptionName(args[i].substr(0, equals))) equals = std::string::npos;
        const std::string name = args[i].substr(0, equals);
        std::string* field = FieldOf(options, name);
        if (!field) {
            error = "unknown option " + Quoted(args[i]);
            return TRenderOptions();
        }
        if (equals != std::string::npos) {
            *field = args[i].substr(equals + 1);
        } else if (i + 1 < args.size() && !IsOptionName(args[i + 1])) {
            *field = args[++i];
        } else {
            error = "option '" + name + "' needs a value";
            return TRenderOptions();
        }
        // The seam table is of the net, so --net goes with --seam.
        if (firstDrawingOption.empty() && name != "--net") firstDrawingOption = name;
    }
    if (options.help) return options;
    error = CheckCombination(options, firstDrawingOption);
    if (error.empty() && !options.seam && !options.seamJson) options.format = ChosenFormat(options, error);
    return error.empty() ? options : TRenderOptions();
}

std::string RenderUsage()
{
    std::string formats;
    for (const TPictureFormat& format : PictureFormats())
        formats += "                   " + std::string(format.name) + "  " + format.description + "\n";
    return "Usage: patchjoin-render [options]\n"
           "Draws the patches of the control net (by default the design net's two joined ones) as the Start\n"
           "button does and writes the picture.\n"
           "\n"
           "  --x1 TEXT      left bound of the world window (default -3)\n"
           "  --x2 TEXT      right bound (default 3)\n"
           "  --y1 TEXT      bottom bound (default -2); the top bound follows from the image\n"
           "  --alfa TEXT    horizontal viewing angle in degrees, a whole number (default 30)\n"
           "  --beta TEXT    vertical viewing angle in degrees, a whole number (default 20)\n"
           "                 A text that is no number is read as the panel reads it, and said so on stderr.\n"
           "  --net FILE     the control net from a net file (.cpt) instead of the design net; - for\n"
           "                 standard input. A file that holds no net is refused: nothing is written.\n"
           "  -o FILE        the picture (default patchjoin.png); - for standard output\n"
           "  --format NAME  the picture's format; without it the extension of FILE, in any case, sets it:\n" +
           formats +
           "  --show-net     draws the control net over the patches, as the view's \"Show control net\"\n"
           "                 does (in the pixels of PNG and BMP; an SVG holds the isolines only)\n"
           "  --show-seam    draws every boundary two patches share in green and across it the curvature\n"
           "                 combs of three isolines, as the view's \"Show seam\" does (in the pixels of\n"
           "                 PNG and BMP; an SVG holds the isolines only)\n"
           "  --points FILE  every evaluated patch point, in order, as CSV; - for standard output\n"
           "  --seam         prints, instead of drawing, how smoothly the patches join: for the seams\n"
           "                 between rows of patches (patch (i, j) at u = 1 against (i + 1, j) at u = 0) and\n"
           "                 between columns (patch (i, j) at v = 1 against (i, j + 1) at v = 0), patches\n"
           "                 counted from 1, at the 21 grid values along each seam: the largest difference\n"
           "                 of the position and of the first, second and third derivatives across them\n"
           "                 (parametric continuity, C0 to C3), of the position, of the sides' normals and\n"
           "                 of their normal curvatures across (geometric continuity, G0 to G2), where each\n"
           "                 lies and below what it counts as zero, and the verdict (\"C2 and G2, not C3\").\n"
           "                 Lengths are in the drawn surface's units (the net scaled by 1/36), to 6\n"
           "                 significant digits. It takes no other option but --net, and then measures\n"
           "                 that net.\n"
           "  --seam-json    prints the same figures and verdicts as JSON, in full precision (the schema:\n"
           "                 docs/seam-json.md); it takes the options that --seam takes\n"
           "  --help         shows this text\n"
           "\n"
           "Options also take the form --x1=-3 or -o=FILE; a value that begins with \"--\" must be given so.\n"
           "Each file is written whole or not at all: existing files are replaced only by complete\n"
           "new ones, keeping their permissions and attributes; a symbolic link is written through\n"
           "to the file it names. -o and --points must name different files.\n"
           "Exit status: 0 done, 1 floating-point fault (the picture is written as far as it was\n"
           "drawn), 2 bad usage (nothing is written), a file that cannot be written, or no memory.\n";
}
