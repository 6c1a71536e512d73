/*
 * Turns the command line's words into a TRenderOptions or one error text, and holds the usage
 * text. ParseRenderOptions walks the words once: flags set booleans, and FieldOf gives the string
 * that receives a valued option's text. Meaning is checked after the walk, so contradicting
 * options are caught in either order: first the surface's texts, then contradictions, the size,
 * the lab's texts and the picture's format. The first step that fails supplies the error, the
 * later ones are skipped, and the caller gets default options instead of half-filled ones.
 */
#include "RenderOptions.h"

#include "Graph3d_2005/Draw3D.h"
#include "Outputs/Quoted.h"
#include "Outputs/TriangleMesh.h"
#include "Overlays/SeamOverlay.h"

#include "platform/double_text.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {

// The texts of the surface's options, checked once all are read.
struct ShadeTexts {
    // An empty optional means that the option was not given, and the setting then keeps its
    // default. An option given with an empty text is present and goes through the same check as
    // other texts.
    std::optional<std::string> mode, stripes, follow, range;
};

// Returns the field that option name sets, or null for an unknown option.
std::string* FieldOf(TRenderOptions& options, ShadeTexts& shade, const std::string& name)
{
    // emplace makes an empty string and returns a reference to it, so looking up the field already
    // marks the option as given. A repeated option starts from an empty string again and the last
    // value wins: --range 1 --range 2 leaves 2. The pointer leads into options or shade, so it
    // must be used while both objects stay where they are.
    if (name == "--shade") return &shade.mode.emplace();
    if (name == "--stripes") return &shade.stripes.emplace();
    if (name == "--stripes-follow") return &shade.follow.emplace();
    if (name == "--range") return &shade.range.emplace();
    if (name == "--x1") return &options.inputs.X1;
    if (name == "--x2") return &options.inputs.X2;
    if (name == "--y1") return &options.inputs.Y1;
    if (name == "--alfa") return &options.inputs.Alfa;
    if (name == "--beta") return &options.inputs.Beta;
    if (name == "-o") return &options.output;
    if (name == "--format") return &options.formatName.emplace();
    if (name == "--points") return &options.points.emplace();
    if (name == "--net") return &options.net.emplace();
    if (name == "--size") return &options.size.emplace();
    if (name == "--obj") return &options.obj.emplace();
    if (name == "--stl") return &options.stl.emplace();
    if (name == "--break") return &options.breakText.emplace();
    if (name == "--seam-at") return &options.seamAt.emplace();
    if (name == "--comb-scale") return &options.combScale.emplace();
    // Flags such as --fit have no row above because ParseRenderOptions takes them first. With a
    // value attached, as in --fit=1, they do reach this line and are refused as unknown.
    return nullptr;
}

// Returns whether arg names an option rather than being a value. Texts such
// as "-3", "-.5e1" or "-" are values, so a negative number can follow its option.
bool IsOptionName(const std::string& arg)
{
    // Two leading dashes are enough, whether the option is known or not, while -o is compared
    // whole. So in "--x1 --y1" the first option lacks its value instead of taking "--y1" as one;
    // --x1=--y1 is the form that passes such a text.
    return arg.rfind("--", 0) == 0 || arg == "-o";
}

// Returns the picture's format that the options choose, or null after setting error.
const TPictureFormat* ChosenFormat(const TRenderOptions& options, std::string& error)
{
    // An explicit --format decides alone and the extension is not looked at, so -o picture.dat
    // --format png is accepted.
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

// Sets the surface's settings from their texts; returns the error of the first bad one, or "".
std::string ReadShadeTexts(const ShadeTexts& texts, TShadeSettings& shade)
{
    // Settings are written as their texts pass, so shade can be partly changed when a later text
    // fails; ParseRenderOptions then drops the whole options object. An unknown mode returns
    // before Mode is assigned, so the ShadeModeRow lookup made there even after an error still
    // gets a valid mode.
    if (texts.mode) {
        const std::optional<TShadeMode> mode = ShadeModeNamed(*texts.mode);
        if (!mode) return "'--shade' takes " + ShadeModeList() + ", not " + Quoted(*texts.mode);
        shade.Mode = *mode;
    }
    if (texts.stripes) {
        const std::string& t = *texts.stripes;
        // Only one or two decimal digits reach stoi, so it can neither throw nor overflow. Other
        // texts, such as "", "+5" or "012", become 0, which is below the least number of stripes
        // and so meets the same refusal as a number out of range; "12" gives 12.
        const bool digits = !t.empty() && t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos;
        const int n = digits ? std::stoi(t) : 0;
        if (n < kMinStripes || n > kMaxStripes)
            return "'--stripes' takes a whole number from " + std::to_string(kMinStripes) + " to " +
                   std::to_string(kMaxStripes) + ", not " + Quoted(t);
        shade.Stripes = n;
    }
    if (texts.follow) {
        if (*texts.follow != "model" && *texts.follow != "view")
            return "'--stripes-follow' takes model or view, not " + Quoted(*texts.follow);
        shade.StripesFollowModel = *texts.follow == "model";
    }
    if (texts.range) {
        const std::optional<double> r = DecimalToDouble(*texts.range);
        // !(*r > 0) also refuses a NaN, which *r <= 0 would let through, since comparisons with a
        // NaN are false; isfinite then refuses infinity, which is above 0.
        if (!r || !(*r > 0) || !std::isfinite(*r))
            return "'--range' takes a positive finite number, not " + Quoted(*texts.range);
        shade.LockedRange = *r;
    }
    return "";
}

// Returns the whole number that text is, all of it decimal digits, within low..high, or none.
std::optional<int> SizeNumber(std::string_view text, int low, int high)
{
    // Five characters at most keep the value below 100000, so it cannot overflow an int before the
    // range is tested. Leading zeros count towards the five: "00500" is read as 500, "000500" is
    // refused. Signs and blanks fail the digit test below.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "505" value goes 5, 50, 505.
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Reads --size into the picture's width and height; returns the error, or "" when it is good.
std::string ReadSize(TRenderOptions& options)
{
    if (!options.size) return "";
    const std::string& text = *options.size;
    // Splits at the first x of either case: "640x480" gives "640" and "480". In "640x480x2" the
    // second part is "480x2", whose x is no digit, and in "x480" the first part is empty, so both
    // are refused; a text with no x leaves both numbers unset.
    const size_t x = text.find_first_of("xX");
    const std::optional<int> width = x == std::string::npos ? std::nullopt : SizeNumber(text.substr(0, x), kSmallestPictureSide, kLargestPictureSide);
    const std::optional<int> height = x == std::string::npos ? std::nullopt : SizeNumber(text.substr(x + 1), kSmallestPictureSide, kLargestPictureSide);
    // The limits are written out in this message and again in RenderUsage, while the test uses
    // kSmallestPictureSide and kLargestPictureSide, so a change of the constants has to be carried
    // into both texts.
    if (!width || !height)
        return "'--size' takes WIDTHxHEIGHT in pixels, each from 16 to 8192 (500x505 by default), not " + Quoted(text);
    options.width = *width;
    options.height = *height;
    return "";
}

// Returns the error of options that contradict each other, or "" when they agree.
std::string CheckCombination(const TRenderOptions& options, const std::string& firstDrawingOption,
                             const std::string& firstWindowOption)
{
    // This pair needs a test of its own because neither --seam nor --seam-json is recorded in
    // firstDrawingOption. That string holds an option's name without its value, ready for the
    // messages below, and is empty when no option was given that a seam report would ignore.
    if (options.seam && options.seamJson) return "'--seam' and '--seam-json' each print the seam report: choose one";
    if (options.seam && !firstDrawingOption.empty())
        return "'--seam' prints the seam table and draws nothing, so it takes no '" + firstDrawingOption + "'";
    if (options.seamJson && !firstDrawingOption.empty())
        return "'--seam-json' prints the seam report and draws nothing, so it takes no '" + firstDrawingOption + "'";
    if (options.output.empty()) return "the file name after '-o' is empty";
    if (options.points && options.points->empty()) return "the file name after '--points' is empty";
    if (options.net && options.net->empty()) return "the file name after '--net' is empty";
    if (options.obj && options.obj->empty()) return "the file name after '--obj' is empty";
    if (options.stl && options.stl->empty()) return "the file name after '--stl' is empty";
    if (options.obj && *options.obj == "-")
        return "'--obj' needs a file name, not standard output: its materials go beside it";
    // The check is on the derived materials name and not on the OBJ's own, since the materials
    // name is what gets written inside the OBJ. "my net.obj" fails for the blank in its name,
    // while a blank in the folder alone passes.
    if (options.obj && !ObjCanName(MaterialsFileName(*options.obj)))
        return "the materials of '--obj' would be " + Quoted(MaterialsFileName(*options.obj)) +
               ", which an OBJ file cannot name: no blank or '#' in the name after its folder";
    if (options.fit && !firstWindowOption.empty())
        return "'--fit' sets the world window, so it takes no '" + firstWindowOption + "'";
    return "";
}

// Reads the lab's texts into options; returns why one cannot be read, or "".
std::string ReadLabOptions(TRenderOptions& options)
{
    std::string error;
    // Without --seam-at labSeam keeps its default, and --break then applies to that seam. Whether
    // the net has the seam cannot be told here, as no net is loaded yet; LabRefusal tests it
    // later.
    if (options.seamAt) {
        const std::optional<TLabSeam> seam = ParseSeamAt(*options.seamAt, error);
        if (!seam) return error;
        options.labSeam = *seam;
    }
    // The assignment is also the test: labBreak receives the parsed settings, and an empty result
    // ends the reading. When --break is absent labBreak stays empty, and that is how the later
    // steps know that no join is to be broken.
    if (options.breakText && !(options.labBreak = ParseBreak(*options.breakText, error))) return error;
    if (options.combScale) {
        const std::optional<double> scale = ParseCombScale(*options.combScale, "'--comb-scale'", error);
        if (!scale) return error;
        options.combScaleValue = *scale;
    }
    return "";
}

} // namespace

// error has to be empty on entry: the return for --help leaves it as it came, and Run takes any
// text in it as a failure. An unknown option or a missing value ends the walk at once, before the
// checks that follow it.
TRenderOptions ParseRenderOptions(const std::vector<std::string>& args, std::string& error)
{
    TRenderOptions options;
    ShadeTexts shade;
    std::string firstDrawingOption; // for refusing --seam with options it would ignore
    std::string firstWindowOption;  // for refusing --fit with a bound it would replace
    for (size_t i = 0; i < args.size(); ++i) {
        // These are compared whole and not recorded as drawing options, because --seam and
        // --seam-json are what the recorded option is held against. The walk goes on after --help,
        // so an unknown option further on is still an error.
        if (args[i] == "--help" || args[i] == "--seam" || args[i] == "--seam-json") {
            (args[i] == "--help" ? options.help : args[i] == "--seam" ? options.seam : options.seamJson) = true;
            continue;
        }
        // The chain of conditions yields the boolean itself, which is then set to true. Its last
        // branch has no test, so a flag added to the condition above without a branch of its own
        // would set showBezier.
        if (args[i] == "--show-net" || args[i] == "--show-seam" || args[i] == "--show-bezier" || args[i] == "--fit" ||
            args[i] == "--isolines" || args[i] == "--legend" || args[i] == "--axes") {
            (args[i] == "--show-net"    ? options.showNet
             : args[i] == "--show-seam" ? options.showSeam
             : args[i] == "--fit"       ? options.fit
             : args[i] == "--isolines"  ? options.shade.Isolines
             : args[i] == "--legend"    ? options.legend
             : args[i] == "--axes"      ? options.axes
                                        : options.showBezier) = true;
            if (firstDrawingOption.empty()) firstDrawingOption = args[i];
            continue;
        }
        // Only the first = separates: --net=a=b.cpt gives the name --net and the value a=b.cpt.
        // The text before it has to look like an option for the split to count; otherwise the
        // whole word is the name and is refused as unknown.
        size_t equals = args[i].find('=');
        if (!IsOptionName(args[i].substr(0, equals))) equals = std::string::npos;
        const std::string name = args[i].substr(0, equals);
        std::string* field = FieldOf(options, shade, name);
        if (!field) {
            error = "unknown option " + Quoted(args[i]);
            return TRenderOptions();
        }
        // A value after = is taken as it is, even empty or beginning with two dashes. The next
        // word serves as the value only if it does not look like an option, and ++i steps over it
        // so that the walk does not read it again: --x1 -3 --y1 0 gives -3 and 0.
        if (equals != std::string::npos) {
            *field = args[i].substr(equals + 1);
        } else if (i + 1 < args.size() && !IsOptionName(args[i + 1])) {
            *field = args[++i];
        } else {
            error = "option '" + name + "' needs a value";
            return TRenderOptions();
        }
        // The seam table is of the net and of the lab's seam, so --net, --break and --seam-at go with --seam.
        if (firstDrawingOption.empty() && name != "--net" && name != "--break" && name != "--seam-at")
            firstDrawingOption = name;
        // Kept apart from firstDrawingOption because another option may come first: in --size
        // 640x480 --x1 0 --fit the drawing option recorded is --size, but the refusal has to name
        // --x1.
        if (firstWindowOption.empty() && (name == "--x1" || name == "--x2" || name == "--y1")) firstWindowOption = name;
    }
    // Contradictions and unreadable values on the same line do not stand in the way of the help
    // text, as their checks come after this return.
    if (options.help) return options;
    error = ReadShadeTexts(shade, options.shade);
    if (error.empty()) error = CheckCombination(options, firstDrawingOption, firstWindowOption);
    if (error.empty()) error = ReadSize(options);
    if (error.empty()) error = ReadLabOptions(options);
    // A seam report writes no picture, so format stays null with --seam and --seam-json, and the
    // check below has to test the pointer before using it.
    if (error.empty() && !options.seam && !options.seamJson) options.format = ChosenFormat(options, error);
    const TShadeModeRow& mode = ShadeModeRow(options.shade.Mode);
    // Needs both the surface's mode and the format, so it comes last. A pixel mode such as zebra
    // with an SVG output is refused here, before a file is opened.
    if (error.empty() && options.format && options.format->needsVectors && mode.Raster)
        error = "'--shade " + std::string(mode.Name) + "' draws a picture of pixels, which " +
                std::string(options.format->name) + " does not hold: write png or bmp";
    return error.empty() ? options : TRenderOptions();
}

// Limits and defaults in this text, such as 2 to 64 stripes or -30..30 degrees, are plain words,
// so a change in the constants, the defaults or the parsers needs the same change here.
std::string RenderUsage()
{
    std::string formats;
    // The formats come from the table that PictureFormats returns, so one added there appears in
    // the help without a change here. The leading blanks line the names up under the text of
    // --format.
    for (const TPictureFormat& format : PictureFormats())
        formats += "                   " + std::string(format.name) + "  " + format.description + "\n";
    // Adjacent literals join into one before + applies, and formats, being a std::string, makes
    // both sums string concatenation.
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
           "  --show-bezier  draws the Bezier nets of the two patches of the lab's seam (see --break), as\n"
           "                 the view's \"Show Bezier nets\" does: round markers in the patches' colours, the\n"
           "                 shared boundary row, the first cross rows (C1: collinear, equally far) and the\n"
           "                 A-frames (C2: the legs meet in one point)\n"
           "  --legend       draws the legend in the upper right corner, as the view's \"Legend\" does: a\n"
           "                 sample and a label for each kind of thing drawn (the patches' colours, the\n"
           "                 seam, hairs and tip line, the net's markers, the Bezier nets, the u and v\n"
           "                 arrows); a curvature mode's colour bar stays in the lower right (in the pixels\n"
           "                 of PNG and BMP; an SVG holds the isolines only)\n"
           "  --axes         draws a small X, Y, Z triad in the lower left corner, turning with the view,\n"
           "                 and the u and v arrows at the first patch's corner (0, 0), as the view's\n"
           "                 \"Show axes\" does (in the pixels of PNG and BMP)\n"
           "  --comb-scale F scales the curvature combs by F (0 < F <= 100): at 1 the 90th percentile of\n"
           "                 the hairs is 40 pixels long; a hair beyond 80 pixels is cut and drawn darker\n"
           "  --shade MODE   how the surface is drawn (default wireframe), as the view's \"Surface\" menu:\n"
           "                   wireframe  the isolines, as Start draws them\n"
           "                   hidden     the isolines only where no part of the surface is in front\n"
           "                   shaded     two-sided diffuse light on the patches' colours\n"
           "                   zebra      black and white reflection stripes: they jump at a gap or a\n"
           "                              kink, bend at a join that is smooth but not in curvature\n"
           "                   isophotes  the shading with dark lines of equal brightness\n"
           "                   gauss      Gaussian curvature K, blue below 0, white at 0, red above\n"
           "                   mean       mean curvature H (normal Su x Sv), colours as gauss\n"
           "                   maxcurv    the larger of the principal curvatures' sizes\n"
           "                 Curvatures are in the drawn surface's units (the 1/36 scale); a legend in the\n"
           "                 lower right shows the range. The pixel modes (shaded to maxcurv) write png or bmp.\n"
           "  --stripes N    zebra's stripes over 180 degrees, isophotes' levels: 2 to 64 (default 12)\n"
           "  --stripes-follow model|view\n"
           "                 the stripes' light lines fixed to the model (at the view 30, 20 they agree)\n"
           "                 or to the view (default)\n"
           "  --isolines     draws the isolines over the surface, hidden where it covers them\n"
           "  --range R      the curvature colours' range (a positive number), kept whatever the net\n"
           "                 or view; without it the smallest 1, 2 or 5 x 10^k at or above 95 % of the\n"
           "                 covered pixels' values\n"
           "  --points FILE  every evaluated patch point, in order, as CSV; - for standard output\n"
           "  --size WxH     the picture's width and height in pixels, each from 16 to 8192 (default 500x505);\n"
           "                 the world window stays, its top bound following from the new proportions\n"
           "  --fit          the world window that the view's \"Fit view\" sets for the net, the angles, the\n"
           "                 picture's size and --show-net; it takes no --x1, --x2 or --y1\n"
           "  --obj FILE     the drawn surface as a triangle mesh in OBJ: each patch's 21 x 21 grid points as\n"
           "                 the wireframe evaluates them (in its units, each coordinate the shortest text\n"
           "                 that reads back), two triangles a grid cell, at each point the patch's limit\n"
           "                 normal (from a higher derivative where Su or Sv vanishes; 0 0 0 where it has\n"
           "                 none); the materials, one per patch colour, go to\n"
           "                 FILE with the extension .mtl, named in the OBJ without its folder (so its\n"
           "                 name may hold no blank and no '#': OBJ has no quoting)\n"
           "  --stl FILE     the same triangles as ASCII STL (text, not binary: the coordinates read back\n"
           "                 exactly), each with the limit normal at its corners' mean parameters (0 0 0\n"
           "                 where it has none, or its corners lie on a line); - for standard output\n"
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
           "                 that net, and --break and --seam-at, and then measures the lab's seam only.\n"
           "  --seam-json    prints the same figures and verdicts as JSON, in full precision (the schema:\n"
           "                 docs/seam-json.md); it takes the options that --seam takes\n"
           "  --break SETTINGS  breaks the join of one seam on purpose, as the view's continuity lab does:\n"
           "                 its second patch becomes an independent Bezier patch, drawn by Bezier evaluation,\n"
           "                 and SETTINGS, any of gap=D,kink=DEG,speed=L,bend=D,drift=E, change its Bezier rows\n"
           "                 across the seam: gap (-1..1) moves it along the join's normal (breaks G0), kink\n"
           "                 (-30..30 degrees) turns it about the boundary (G1), speed (0.25..4) scales its\n"
           "                 first rows' spacing (C1), bend (-1..1) moves its second row along the normal\n"
           "                 (C2 and G2), drift (-1..1) along its first derivative (C2 only); bIJ=X/Y/Z\n"
           "                 then moves its Bezier point (I, J), 0..3 each, by (X, Y, Z) in the drawn\n"
           "                 surface's units, as a drag in the lab does (each from -1e6 to 1e6). The seam is the\n"
           "                 design net's, or --seam-at's; with --seam the report is of that seam. Without\n"
           "                 --seam the picture draws the broken patch (by Bezier evaluation, which may\n"
           "                 differ from the B-spline drawing by rounding).\n"
           "  --seam-at ROW,COL,rows|columns  the lab's seam: between patch (ROW, COL) and the next patch\n"
           "                 down the rows or across the columns, counted from 1 (default 1,1,rows); with\n"
           "                 --show-seam it is drawn 3 pixels wide and alone with combs\n"
           "  --help         shows this text\n"
           "\n"
           "Options also take the form --x1=-3 or -o=FILE; a value that begins with \"--\" must be given so.\n"
           "Each file is written whole or not at all: existing files are replaced only by complete\n"
           "new ones, keeping their permissions and attributes; a symbolic link is written through\n"
           "to the file it names. -o, --points, --obj, its .mtl and --stl must name different files.\n"
           "Exit status: 0 done, 1 floating-point fault (the picture is written as far as it was\n"
           "drawn), 2 bad usage (nothing is written), a file that cannot be written, or no memory.\n";
}
