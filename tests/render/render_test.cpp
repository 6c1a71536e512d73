// patchjoin-render, run as a program: its files against the picture and
// the points drawn in this process.
#include "render_fixture.h"

#include "ControlPanel/Surface.h"
#include "Interaction/Document.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using Args = std::vector<std::string>;

// An empty argument list also tests the default file name and the renderer's own default inputs.
// Standard error must stay empty, so a warning fails the test even if the pixels agree.
TEST_F(Renderer, DefaultPngIsThePictureDrawnInProcess)
{
    EXPECT_EQ(ExpectPicture({}, "patchjoin.png", ReadPng, DefaultPicture()).err, "");
}

// ReadBmp turns the stored rows top-down again, so the same expected pixels serve for both
// formats.
TEST_F(Renderer, BmpHoldsTheSamePictureBottomUp)
{
    EXPECT_EQ(ExpectPicture({"-o", "picture.bmp"}, "picture.bmp", ReadBmp, DefaultPicture()).err, "");
}

// One picture described twice: args go to the program's command line, the five texts into the
// panel's controls. An option left out of args has its default among the texts: -3, 3, -2, 30 or
// 20.
struct InputCase {
    const char* name;
    Args args;
    const char *x1, *x2, *y1, *alfa, *beta; // what the panel gets for the same picture
};

// Googletest builds a new fixture object for each case, so each one starts with its own empty
// folder.
class RendererInputs : public Renderer, public ::testing::WithParamInterface<InputCase> {};

// Draws the picture in this process from the case's five texts and expects the program to write
// the same pixels from the case's options. The two sides share no text, so a case can show that
// two spellings mean the same value.
TEST_P(RendererInputs, ReadTheOptionsAsThePanelReadsItsControls)
{
    const InputCase& c = GetParam();
    // GetParam returns a const reference, so the output option is added to a copy.
    Args args = c.args;
    args.insert(args.end(), {"-o", "p.png"});
    ExpectPicture(args, "p.png", ReadPng, InProcess(c.x1, c.x2, c.y1, c.alfa, c.beta));
}

// The panel's texts are often a plainer spelling of the options: $1E is 1 * 16 + 14 = 30 and $14
// is 16 + 4 = 20, the default angles, so that case must give the default picture. Where a text is
// no number, the expected value is what it is read as: 1 for the angle abc, 0 for the bound junk.
// The angle 120 is passed on as it is. Of a repeated option the last one counts, 50 and not 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererInputs,
    ::testing::Values(
        InputCase{"BothForms", {"--x1=-4", "--x2", "5", "--y1=-3", "--alfa", "75", "--beta=60"}, "-4", "5", "-3", "75", "60"},
        InputCase{"LeadingBlankAndExponent", {"--x1", " -2.5e0", "--x2", "2.5", "--y1", "-1.5"}, "-2.5", "2.5", "-1.5", "30", "20"},
        InputCase{"NegativeValuesAfterTheirOption", {"--x1", "-4", "--x2", "-.5", "--y1", "-3e0"}, "-4", "-.5", "-3e0", "30", "20"},
        InputCase{"AngleNoNumberAndOutOfRange", {"--alfa", "abc", "--beta", "120"}, "-3", "3", "-2", "1", "120"},
        InputCase{"HexadecimalAngles", {"--alfa", "$1E", "--beta", "$14"}, "-3", "3", "-2", "30", "20"},
        InputCase{"BoundNoNumber", {"--x2", "junk"}, "-3", "0", "-2", "30", "20"},
        InputCase{"EmptyBoundAfterEquals", {"--x1=", "--x2", "2"}, "", "2", "-2", "30", "20"},
        InputCase{"LastOfARepeatedOption", {"--alfa", "45", "--alfa", "50"}, "-3", "3", "-2", "50", "20"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// Compares the program's points file, line by line, with the points recorded while the same
// default inputs are drawn here. The patch, family, line and index columns are checked against the
// position of the line in the file, so the order of evaluation is tested too.
TEST_F(Renderer, PointsFileHoldsEveryEvaluatedPointBitForBit)
{
    ASSERT_EQ(Render({"--points", "points.csv"}).status, 0);
    // The recorder must exist before DrawConnection runs, as it collects the points while they are
    // evaluated.
    PointRecorder recorder(*Draw3D);
    DrawConnection(*Control_Panel);
    std::istringstream csv(ReadFile(dir / "points.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "patch,family,line,index,u,v,X,Y,Z");
    size_t n = 0;
    for (; std::getline(csv, line); ++n) {
        // Stops at a surplus line before it would index past the recorded points.
        ASSERT_LT(n, recorder.Points().size());
        const EvaluatedPoint& p = recorder.Points()[n];
        int patch, index, lineNumber;
        // sscanf must fill nine fields: patch, family, line and index, then the five numbers u, v,
        // X, Y, Z. A line with fewer readable fields ends the test before unset variables are
        // used.
        char family;
        double values[5];
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%c,%d,%d,%lf,%lf,%lf,%lf,%lf", &patch, &family, &lineNumber, &index,
                              &values[0], &values[1], &values[2], &values[3], &values[4]),
                  9)
            << line;
        const size_t inPatch = n % 882;
        EXPECT_EQ(patch, n < 882 ? 1 : 2);
        EXPECT_EQ(family, inPatch < 441 ? 'u' : 'v');
        EXPECT_EQ(lineNumber, static_cast<int>(inPatch % 441 / 21));
        EXPECT_EQ(index, static_cast<int>(n % 21));
        // The parameter that stays fixed along a line is u in the u family and v in the other, and
        // equals line / 20. It is rounded to Real48 here as well, because a value such as 1 / 20
        // has no exact binary form and an unrounded quotient would not compare equal.
        EXPECT_EQ(family == 'u' ? values[0] : values[1], Extended{Real48(Extended(lineNumber) / 20)});
        const double expected[5] = {p.u, p.v, p.P.X, p.P.Y, p.P.Z};
        // Compared with ==, without a tolerance, so the text in the file must carry enough digits
        // to give back the same double.
        for (int k = 0; k < 5; ++k) ASSERT_EQ(values[k], expected[k]) << line;
    }
    // The loop alone would accept a file that ends early; 2 patches of 882 points make 1764 lines.
    EXPECT_EQ(n, 1764u);
}

// A drawing that faults, described for both sides as in InputCase, with the message that both must
// give. The count of evaluated points shows how far the drawing got.
struct FaultCase {
    const char* name;
    Args args;
    const char *x1, *x2, *y1, *alfa, *beta; // what the panel gets for the same drawing
    const char* message;
    size_t evaluated; // the points evaluated before the fault
};

class RendererFaults : public Renderer, public ::testing::WithParamInterface<FaultCase> {};

// The fault ends the drawing; the files hold what the same drawing here left when it faulted:
// the bitmap as far as it was drawn, the points as far as they were evaluated. A fault comes
// from the inputs, before the first point, or from a point mapped beyond 2^31 pixels; as the
// window is as wide as it is high, a segment drawn before such a point needs two neighbouring
// points of an isoline more than 4 million times closer in the view than the points' spread,
// which none of these views has: the bitmaps are blank, the points file is not.
TEST_P(RendererFaults, ReportTheFaultAndWriteTheBitmapAsDrawn)
{
    const FaultCase& c = GetParam();
    Args args = c.args;
    // Both outputs are asked for, since a fault must still leave a readable picture and a points
    // file.
    args.insert(args.end(), {"-o", "p.png", "--points", "points.csv"});
    const RunResult run = Render(args);
    // Status 1 stands for a fault while drawing; bad usage ends with 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "patchjoin-render: " + std::string(c.message) + ".\n");
    SetInputs(c.x1, c.x2, c.y1, c.alfa, c.beta);
    // Set up after the inputs and before the drawing, so that it holds just the points of the
    // faulting run.
    PointRecorder recorder(*Draw3D);
    // The fault must occur here with the same message; otherwise the bitmap and the points
    // compared below would come from a different drawing.
    ASSERT_EQ(FaultOf([] { DrawConnection(*Control_Panel); }), c.message);
    const Pixels file = ReadPng(dir / "p.png");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(file == PixelsOf(Picture()));
    EXPECT_EQ(recorder.Points().size(), c.evaluated);
    const std::string csv = ReadFile(dir / "points.csv");
    EXPECT_EQ(csv.rfind("patch,family,line,index,u,v,X,Y,Z\n", 0), 0u);
    // One line for the header and one for each point, each ended by a line break: 1 line for a
    // fault before the first point, 988 for 987 points.
    EXPECT_EQ(static_cast<size_t>(std::count(csv.begin(), csv.end(), '\n')), 1 + c.evaluated);
}

// The first four cases fault with no point evaluated, so their points files hold the header alone.
// In the last one 987 is the 882 points of patch 1 and 105 more, which are five whole lines of 21
// points in patch 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererFaults,
    ::testing::Values(FaultCase{"EqualBounds", {"--x1", "1", "--x2", "1"}, "1", "1", "-2", "30", "20", kZeroDivideMessage, 0},
                      FaultCase{"HugeBound", {"--x1", "1e400"}, "1e400", "3", "-2", "30", "20", kOverflowMessage, 0},
                      FaultCase{"AlfaZero", {"--alfa", "0"}, "-3", "3", "-2", "0", "20", kZeroDivideMessage, 0},
                      FaultCase{"BetaZero", {"--beta=0"}, "-3", "3", "-2", "30", "0", kZeroDivideMessage, 0},
                      // 6e-7 wide around the first point: the second patch maps beyond the range.
                      FaultCase{"InTheSecondPatch", {"--x1", "-0.1277352", "--x2", "-0.1277346", "--y1", "2.9144492"},
                                "-0.1277352", "-0.1277346", "2.9144492", "30", "20", kInvalidOpMessage, 987}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Arguments that must be refused, with a piece of text that the message has to contain, mostly the
// option or the value at fault.
struct UsageCase {
    const char* name;
    Args args;
    const char* named; // what the message must name
};

class RendererUsage : public Renderer, public ::testing::WithParamInterface<UsageCase> {};

// Bad usage writes nothing at all, whatever the options name.
TEST_P(RendererUsage, BadUsageIsOneLineAndStatusTwo)
{
    // Status 2 sets bad usage apart from a fault while drawing.
    const RunResult run = Render(GetParam().args);
    EXPECT_EQ(run.status, 2);
    // Exactly one line break means one complete line, without a usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    // The fixture's folder starts empty and is the program's working folder, so any file written
    // under a relative name would show here.
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "bad usage wrote a file";
}

// An option's name is not taken as the value of the option before it: --x1 followed by --x2 is a
// missing value, while -4 or -.5 after --x1 is accepted by the cases above. Conflicts with --seam
// are refused with --seam before or after the other option. A seam is named by its first patch:
// 1,2,columns needs the patch (1, 3) beside it, and rows needs the patch below in the count, such
// as (2, 1) after (1, 1), which a net with one row of patches lacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererUsage,
    ::testing::Values(UsageCase{"UnknownOption", {"--bogus"}, "--bogus"},
                      UsageCase{"Positional", {"picture.png"}, "picture.png"},
                      UsageCase{"LastValueMissing", {"--x1"}, "--x1"},
                      UsageCase{"OutputMissing", {"--alfa", "3", "-o"}, "-o"},
                      UsageCase{"ValueMissingBeforeAnOption", {"--x1", "--x2", "-o", "q.png"}, "--x1"},
                      UsageCase{"ValueMissingBeforeOutput", {"--points", "-o", "q.png"}, "--points"},
                      UsageCase{"UnwritableOutputFolder", {"-o", "/nonexistent/p.png"}, "/nonexistent/p.png"},
                      UsageCase{"UnwritablePointsFolder", {"--points", "/nonexistent/p.csv"}, "/nonexistent/p.csv"},
                      UsageCase{"EmptyOutputName", {"-o", ""}, "-o"},
                      UsageCase{"EmptyPointsName", {"--points", ""}, "--points"},
                      UsageCase{"EmptyPointsNameAfterEquals", {"--points="}, "--points"},
                      UsageCase{"SeamWithAnAngle", {"--seam", "--alfa", "40"}, "--alfa"},
                      UsageCase{"SeamWithAnOutput", {"-o", "s.png", "--seam"}, "-o"},
                      UsageCase{"SeamWithPoints", {"--seam", "--points", "p.csv"}, "--points"},
                      UsageCase{"UnsupportedExtension", {"-o", "p.jpg"}, "p.jpg"},
                      UsageCase{"UnknownFormat", {"--format", "jpg"}, "jpg"},
                      UsageCase{"FormatMissing", {"-o", "p.png", "--format"}, "--format"},
                      UsageCase{"EmptyFormat", {"--format=", "-o", "p.png"}, "--format"},
                      UsageCase{"StandardOutputWithoutFormat", {"-o", "-"}, "--format"},
                      UsageCase{"DeviceWithoutFormat", {"-o", "/dev/null"}, "--format"},
                      UsageCase{"SeamWithFormat", {"--seam", "--format", "png"}, "--format"},
                      UsageCase{"SeamJsonWithAnAngle", {"--seam-json", "--beta", "40"}, "--beta"},
                      UsageCase{"SeamJsonWithShowSeam", {"--show-seam", "--seam-json"}, "--show-seam"},
                      UsageCase{"SeamAndSeamJson", {"--seam", "--seam-json"}, "--seam-json"},
                      UsageCase{"BreakUnknown", {"--break", "twist=3", "-o", "b.png"}, "twist=3"},
                      UsageCase{"BreakGarbage", {"--break=kink=ten", "-o", "b.png"}, "ten"},
                      UsageCase{"BreakOutOfRange", {"--seam", "--break", "speed=5"}, "speed=5"},
                      UsageCase{"BreakOneRowOfPatches",
                                {"--net", PATCHJOIN_SOURCE_DIR "/tests/render/nets/strip.cpt", "--break", "gap=0.1", "-o", "b.png"},
                                "has no seam between patch (1, 1) and patch (2, 1)"},
                      UsageCase{"BreakAtACrease",
                                {"--net", PATCHJOIN_SOURCE_DIR "/examples/fold.cpt", "--seam-at", "3,2,rows", "--break", "bend=0.2",
                                 "-o", "b.png"},
                                "a crease"},
                      UsageCase{"SeamAtGarbage", {"--seam-at", "1,1,diagonal", "-o", "b.png"}, "1,1,diagonal"},
                      UsageCase{"SeamAtNoSuchSeam", {"--seam-json", "--seam-at", "1,2,columns"}, "patch (1, 3)"},
                      UsageCase{"CombScaleZero", {"--comb-scale", "0", "-o", "b.png"}, "--comb-scale"},
                      UsageCase{"CombScaleTooLarge", {"--comb-scale=100.5", "-o", "b.png"}, "100.5"},
                      UsageCase{"CombScaleWithSeam", {"--seam", "--comb-scale", "2"}, "--comb-scale"},
                      UsageCase{"ShowBezierWithSeam", {"--show-bezier", "--seam"}, "--show-bezier"},
                      UsageCase{"ShortOptionGluedToItsValue", {"-op.png"}, "-op.png"},
                      UsageCase{"NoExtension", {"-o", "picture"}, "picture"},
                      UsageCase{"ExtensionNotLast", {"-o", "p.png.txt"}, "p.png.txt"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

// Like InputCase, with the warnings expected besides the picture. An empty said means that nothing
// may be written to standard error.
struct NoNumberCase {
    const char* name;
    Args args;
    const char *x1, *x2, *y1, *alfa, *beta; // what the panel gets for the same picture
    std::vector<std::string> said;          // on stderr, in the order of the panel's edits
};

class TextsThatAreNoNumbers : public Renderer, public ::testing::WithParamInterface<NoNumberCase> {};

// The renderer reads them as the panel does and draws; it says so, one line for each.
TEST_P(TextsThatAreNoNumbers, AreReadAsThePanelReadsThemAndSaidSo)
{
    const NoNumberCase& c = GetParam();
    Args args = c.args;
    args.insert(args.end(), {"-o", "p.png"});
    const RunResult run = ExpectPicture(args, "p.png", ReadPng, InProcess(c.x1, c.x2, c.y1, c.alfa, c.beta));
    std::string said;
    // Joins the lines into the whole expected text, so the comparison also catches an extra
    // warning or another order.
    for (const std::string& line : c.said) said += "patchjoin-render: " + line + "\n";
    EXPECT_EQ(run.err, said);
}

// The warnings follow the order x1, x2, y1, alfa, beta and not that of the command line: the
// fourth case passes --beta first, yet its line comes last. 2147483648 is 2^31, one more than the
// largest signed 32-bit integer, and is read as 1 like any text that is no whole number. A blank
// before a number is accepted, one after it is not: " -2.5e0" draws no warning, "-1 " does and
// counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextsThatAreNoNumbers,
    ::testing::Values(
        NoNumberCase{"Letters", {"--alfa", "abc"}, "-3", "3", "-2", "1", "20",
                     {"--alfa 'abc' is no whole number; the panel reads it as 1"}},
        NoNumberCase{"AFractionForAnAngle", {"--alfa", "30.5"}, "-3", "3", "-2", "1", "20",
                     {"--alfa '30.5' is no whole number; the panel reads it as 1"}},
        NoNumberCase{"NotANumber", {"--x1", "nan", "--x2", "5"}, "0", "5", "-2", "30", "20",
                     {"--x1 'nan' is no number; the panel reads it as 0"}},
        NoNumberCase{"TrailingBlankEmptyAndBeyondTheRange",
                     {"--beta=2147483648", "--y1=-1 ", "--x2=", "--x1", "-4"}, "-4", "0", "0", "30", "1",
                     {"--x2 '' is no number; the panel reads it as 0", "--y1 '-1 ' is no number; the panel reads it as 0",
                      "--beta '2147483648' is no whole number; the panel reads it as 1"}},
        NoNumberCase{"NumbersInEveryForm", {"--x1", " -2.5e0", "--x2", "+3.", "--y1", ".5E-1", "--alfa", "$1E", "--beta", "+5"},
                     " -2.5e0", "+3.", ".5E-1", "$1E", "+5", {}}),
    [](const ::testing::TestParamInfo<NoNumberCase>& info) { return std::string(info.param.name); });

// The panel's reading faults: the lines come before the fault's message.
TEST_F(Renderer, TextsThatAreNoNumbersAreSaidBeforeAFault)
{
    // Both bounds are read as 0 and so are equal, which leads to the same division by zero as the
    // case EqualBounds.
    const RunResult run = Render({"--x1", "a", "--x2", "b", "-o", "p.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "patchjoin-render: --x1 'a' is no number; the panel reads it as 0\n"
                       "patchjoin-render: --x2 'b' is no number; the panel reads it as 0\n"
                       "patchjoin-render: " +
                           std::string(kZeroDivideMessage) + ".\n");
}

// Asked-for help is a success: it goes to standard output and ends with status 0. A new option is
// covered only once it is added to this list.
TEST_F(Renderer, HelpListsTheOptions)
{
    const RunResult run = Render({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--x1", "--x2", "--y1", "--alfa", "--beta", "-o", "--format", "--points", "--seam", "--show-net", "--show-seam",
          "--net", "--seam-json", "--break", "--seam-at", "--show-bezier", "--comb-scale",
          "--help"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

// The view's menu turns the net on; the renderer's --show-net draws the same pixels.
TEST_F(Renderer, ShowNetDrawsThePictureOfTheViewWithTheNetShown)
{
    const Args args = {"--show-net", "--x1=-12", "--x2", "9", "--y1=-7", "--alfa", "200", "--beta", "35", "-o", "net.bmp"};
    const RunResult run = Render(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Drawn before the menu is used, so this picture has no net; it also sets the inputs that the
    // picture with the net is drawn from.
    const Pixels without = InProcess("-12", "9", "-7", "200", "35");
    TDocument& gestures = program.Document();
    gestures.Commands().Menu().Popup(*program.View().Image, 10, 10);
    // The entry is found by its caption, so the test does not depend on its place in the menu.
    gestures.Commands().Menu().Choose(gestures.Commands().Menu().IndexOf(kShowNetCaption));
    ASSERT_TRUE(gestures.ShowNet());
    // Read without another drawing call, so choosing the entry must itself have brought the
    // picture up to date.
    const Pixels window = PixelsOf(Picture());
    EXPECT_TRUE(ReadBmp(dir / "net.bmp") == window);
    // Without this check the test would also pass if neither side drew a net.
    EXPECT_FALSE(window == without) << "the net shows in the picture";
}

// The view shows the seam; the renderer's --show-seam draws the same pixels, with the net too.
TEST_F(Renderer, ShowSeamDrawsThePictureOfTheViewWithTheSeamShown)
{
    const Args args = {"--show-seam", "--show-net", "--x1=-8", "--alfa", "110", "--beta", "40", "-o", "seam.png"};
    const RunResult run = Render(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    TDocument& gestures = program.Document();
    // The net is turned on before the first drawing, so netOnly differs from the final picture by
    // the seam alone. The command line leaves out --x2 and --y1, for which the panel gets the
    // defaults 3 and -2.
    gestures.Commands().SetShowNet(true);
    const Pixels netOnly = InProcess("-8", "3", "-2", "110", "40");
    gestures.Commands().SetShowSeam(true);
    ASSERT_TRUE(gestures.ShowSeam());
    const Pixels window = PixelsOf(Picture());
    EXPECT_TRUE(ReadPng(dir / "seam.png") == window);
    // Equal pixels alone would not show that the seam was drawn at all.
    EXPECT_FALSE(window == netOnly) << "the seam shows in the picture";
}

// Checks the printed table and not a picture: the rows for position and for the first two
// derivatives in u must each contain a lone 0 and end in a dash, and the closing sentence must
// give the verdict.
TEST_F(Renderer, SeamTableShowsAJoinThatIsC2AndG2AndNotC3)
{
    const RunResult run = Render({"--seam"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* row : {"position ", "1st derivative in u ", "2nd derivative in u "}) {
        const size_t at = run.out.find(row);
        ASSERT_NE(at, std::string::npos) << row;
        // Cuts out the text from the row's title up to, but without, the line break, so back() is
        // the last character printed in that row.
        const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
        EXPECT_NE(line.find(" 0 "), std::string::npos) << line;
        EXPECT_EQ(line.back(), '-') << line;
    }
    EXPECT_NE(run.out.find("The join is C2 and G2, not C3."), std::string::npos) << run.out;
    EXPECT_FALSE(std::ifstream(dir / "patchjoin.png").good()) << "--seam draws nothing";
}

// The shipped example nets through the renderer: each verdict, the same in the table and in
// the JSON, which a strict reader takes whole.
struct ExampleVerdictCase {
    const char* name;
    const char* verdict;
};

class ExampleVerdicts : public Renderer, public ::testing::WithParamInterface<ExampleVerdictCase> {};

// Runs the renderer twice on one net, once for the table and once for the JSON, and expects the
// same verdict text from both. The net option comes after --seam in one run and before --seam-json
// in the other, so both orders are used.
TEST_P(ExampleVerdicts, InTheTableAndInTheJson)
{
    const std::string net = (std::filesystem::path(PATCHJOIN_SOURCE_DIR) / "examples" / GetParam().name).string();
    const RunResult table = Render({"--seam", "--net", net});
    EXPECT_EQ(table.status, 0);
    // The line breaks and the full stop enclose the verdict, so a longer or shorter one does not
    // match.
    EXPECT_NE(table.out.find("\nThe join is " + std::string(GetParam().verdict) + ".\n"), std::string::npos) << table.out;
    const RunResult json = Render({"--net", net, "--seam-json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    // The closing brace is part of the text looked for, so the verdict must be the last member of
    // its object.
    EXPECT_NE(json.out.find("\"verdict\": \"" + std::string(GetParam().verdict) + "\"}\n"), std::string::npos) << json.out;
    // The run below takes its standard input from a file, so the report is saved first.
    std::ofstream(dir / "report.json", std::ios::binary) << json.out;
    RunSettings settings = RunIn(dir);
    settings.input = dir / "report.json";
    // json.load raises an error for malformed JSON and for text after the end of the object.
    // Nothing is printed then, the comparison fails, and the parser's message is shown.
    const RunResult parsed =
        RunProgram("/usr/bin/python3", {"-c", "import json,sys; print(json.load(sys.stdin)['verdict'])"}, settings);
    EXPECT_EQ(parsed.out, std::string(GetParam().verdict) + "\n") << parsed.err;
}

// Googletest allows only letters, digits and underscores in a case name, so it is cut at the dot:
// design.cpt becomes design.
INSTANTIATE_TEST_SUITE_P(
    Examples, ExampleVerdicts,
    ::testing::Values(ExampleVerdictCase{"design.cpt", "C2 and G2, not C3"}, ExampleVerdictCase{"wave.cpt", "C2 and G2, not C3"},
                      ExampleVerdictCase{"saddle.cpt", "C3 or smoother"}, ExampleVerdictCase{"doubled.cpt", "C2 and G2, not C3"},
                      ExampleVerdictCase{"fold.cpt", "C2, not G1: a crease at v = 0.5 between patches (3, 2) and (4, 2), of 77.3196 degrees"}),
    [](const auto& info) { return std::string(info.param.name).substr(0, std::string(info.param.name).find('.')); });

// The lab's broken patch is drawn by Bézier evaluation: at rest it is the B-spline picture but for
// rounding (a handful of pixels at most); broken, it differs; the Bézier nets show their round
// markers in both patches' colours; a larger comb scale draws more of the combs.
TEST_F(Renderer, BreakDrawsTheBezierPatchAndShowBezierItsNets)
{
    ASSERT_EQ(Render({"-o", "plain.png"}).status, 0);
    // A gap of 0 breaks nothing but still selects the Bézier drawing, so this picture differs from
    // the plain one by rounding only.
    ASSERT_EQ(Render({"--break", "gap=0", "-o", "rest.png"}).status, 0);
    ASSERT_EQ(Render({"--break", "kink=20", "-o", "kink.png"}).status, 0);
    ASSERT_EQ(Render({"--show-bezier", "-o", "bezier.png"}).status, 0);
    const Pixels plain = ReadPng(dir / "plain.png"), rest = ReadPng(dir / "rest.png"), kink = ReadPng(dir / "kink.png");
    // Counts pixels, not bytes: a pixel that differs in all three channels counts once. The loop
    // runs over the length of a, so b must be as long, as two pictures of 500 x 505 are.
    auto differing = [](const Pixels& a, const Pixels& b) {
        int n = 0;
        for (size_t i = 0; i + 2 < a.size(); i += 3) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    };
    // 20 out of 500 * 505 = 252500 pixels allows for lines that rounding moves to a neighbouring
    // pixel, while the kink must change more than 500.
    EXPECT_LE(differing(plain, rest), 20);
    EXPECT_GT(differing(plain, kink), 500);
    auto counts = [](const Pixels& p) {
        std::map<Rgb, int> out;
        // Rgb takes red first and the pixels store blue first, hence the indices 2, 1, 0. The key
        // {0, 0, 200} below is therefore a blue.
        for (size_t i = 0; i + 2 < p.size(); i += 3) ++out[Rgb{p[i + 2], p[i + 1], p[i]}]; // B, G, R
        return out;
    };
    const std::map<Rgb, int> colours = counts(ReadPng(dir / "bezier.png"));
    // at throws if the colour is missing, which fails the test as well; the checks with count ask
    // only for one pixel of the colour.
    EXPECT_GE(colours.at({0, 0, 200}), 1000);
    EXPECT_GE(colours.count({120, 0, 120}), 1u) << "the boundary row";
    EXPECT_GE(colours.count({230, 120, 0}), 1u) << "the cross rows";
    EXPECT_GE(colours.count({0, 140, 140}), 1u) << "the A-frames";
    ASSERT_EQ(Render({"--show-seam", "-o", "combs1.png"}).status, 0);
    ASSERT_EQ(Render({"--show-seam", "--comb-scale", "1.5", "-o", "combs2.png"}).status, 0);
    const std::map<Rgb, int> one = counts(ReadPng(dir / "combs1.png")), more = counts(ReadPng(dir / "combs2.png"));
    // Both pictures show the same seam of the same surface, so the gain in this colour comes from
    // the comb scale alone.
    EXPECT_GT(more.at({255, 150, 150}), one.at({255, 150, 150}));
}

// The view's lab: a click on the seam shown chooses it, the join broken and the Bézier nets shown
// draw the renderer's picture of --seam-at, --break and --show-bezier, pixel for pixel.
TEST_F(Renderer, TheViewsLabDrawsTheRenderersPicture)
{
    const Args args = {"--show-seam", "--seam-at", "1,1,rows", "--break", "kink=12,drift=0.5", "--show-bezier", "-o", "lab.png"};
    ASSERT_EQ(Render(args).status, 0);
    TDocument& document = program.Document();
    // The command line gives no bounds or angles, so the view has to start from the same defaults.
    InProcess("-3", "3", "-2", "30", "20");
    // The seam must be visible before the search below, which finds it by its colour.
    document.Commands().SetShowSeam(true);
    const TBitmap& picture = Picture();
    int gx = -1, gy = -1;
    // Looks for the first pixel with B, G, R = 0, 160, 0, row by row from the top. The break
    // leaves only the inner loop; the test gx < 0 ends the outer one.
    for (int y = 0; y < picture.Height() && gx < 0; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (const uint8_t* p = picture.ScanLine(y) + 3 * x; p[0] == 0 && p[1] == 160 && p[2] == 0) {
                gx = x, gy = y;
                break;
            }
    ASSERT_GE(gx, 0) << "the green seam";
    program.View().Image->MouseDown(TMouseButton::mbLeft, {}, gx + 1, gy);
    program.View().Image->MouseUp(TMouseButton::mbLeft, {}, gx + 1, gy);
    // The click must have chosen the seam before Break is called, since the command line names it
    // with --seam-at 1,1,rows.
    ASSERT_TRUE(document.Lab().Chosen());
    std::string error;
    // Parses the same text that the command line passes to --break, so both sides get the same
    // kink and drift.
    document.Lab().Break(ParseBreak("kink=12,drift=0.5", error));
    document.Lab().SetShowBezier(true);
    // Start draws the picture again with the break and the Bézier nets in force, and that is the
    // picture compared with the file.
    EXPECT_EQ(program.ClickStart(), "");
    EXPECT_TRUE(ReadPng(dir / "lab.png") == PixelsOf(Picture()));
}

} // namespace
