// patchjoin-render -o FILE.svg: read back with a real XML parser and compared
// with the drawing's own projected points, mapped into the pixel frame here.
#include "render_fixture.h"

#include "ControlPanel/Surface.h"

#include <cmath>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// A vertex's place, in the program's extended real as the drawing forms it; the file's
// six decimals are read as doubles, which the extended real holds exactly.
struct Place {
    Extended X, Y;
};

// One polyline as the file gives it or as the drawing implies it.
struct Line {
    std::string stroke;
    std::vector<Place> vertices;
};

// What the parser read: the frame, its background and the polylines in order.
struct SvgContent {
    std::string frame, background;
    std::vector<Line> lines;
};

std::vector<Place> ParsePoints(const std::string& text)
{
    std::vector<Place> places;
    std::istringstream in(text);
    for (std::string pair; in >> pair;) {
        const size_t comma = pair.find(',');
        places.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    return places;
}

// Returns what tests/render/svg_polylines.py reads from the file; fails the test when it is no SVG.
SvgContent ParseSvg(const fs::path& file)
{
    const RunResult run = RunProgram("/usr/bin/python3", {PATCHJOIN_SOURCE_DIR "/tests/render/svg_polylines.py", file.string()},
                                     RunIn(file.parent_path()));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    SvgContent content;
    std::istringstream out(run.out);
    std::getline(out, content.frame);
    std::getline(out, content.background);
    for (std::string stroke, points; out >> stroke && std::getline(out, points);)
        content.lines.push_back({stroke, ParsePoints(points)});
    return content;
}

// Returns the isolines of the drawing that points were evaluated for: 21 points each,
// the first patch's 42 in blue, then the second's in red; each vertex the point's
// projection, carried from the world window onto the image.
std::vector<Line> ExpectedLines(const std::vector<EvaluatedPoint>& points, const TDraw3D& view)
{
    const Extended width = view.Image->Width(), height = view.Image->Height();
    std::vector<Line> lines;
    for (size_t i = 0; i + 21 <= points.size(); i += 21) {
        lines.push_back({i < 882 ? "#0000c8" : "#c80000", {}});
        for (size_t k = i; k < i + 21; ++k) {
            const TPoint2D p = view.Project(points[k].P);
            lines.back().vertices.push_back({(Extended{p.X} - view.X1) * width / (Extended{view.X2} - view.X1),
                                             (Extended{view.Y2} - p.Y) * height / (Extended{view.Y2} - view.Y1)});
        }
    }
    return lines;
}

// Returns whether the place rounds (halves to even, as the screen mapping does) to a pixel of the
// picture. The drawing rounded the same places without a fault, so they are within the range.
bool RoundsInside(const Place& p, const TDraw3D& view)
{
    const int32_t column = RoundToInt32(p.X), row = RoundToInt32(p.Y);
    return column >= 0 && row >= 0 && column < view.Image->Width() && row < view.Image->Height();
}

// Returns the runs of segments that the bitmap draws: a line is broken where a segment
// has an end outside the picture, as the rasteriser leaves such a segment out.
std::vector<Line> DrawnRuns(const std::vector<Line>& lines, const TDraw3D& view)
{
    std::vector<Line> runs;
    for (const Line& line : lines) {
        bool open = false;
        for (size_t k = 1; k < line.vertices.size(); ++k) {
            const bool drawn = RoundsInside(line.vertices[k - 1], view) && RoundsInside(line.vertices[k], view);
            if (drawn && !open) runs.push_back({line.stroke, {line.vertices[k - 1]}});
            if (drawn) runs.back().vertices.push_back(line.vertices[k]);
            open = drawn;
        }
    }
    return runs;
}

// Expects the file's line to be the expected one, vertex by vertex (six decimals are written).
void ExpectSameLine(const Line& file, const Line& expected, size_t index)
{
    EXPECT_EQ(file.stroke, expected.stroke) << "polyline " << index;
    ASSERT_LE(file.vertices.size(), expected.vertices.size()) << "polyline " << index;
    for (size_t k = 0; k < file.vertices.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(file.vertices[k].X), static_cast<double>(expected.vertices[k].X), 1e-6)
            << "polyline " << index << " vertex " << k;
        EXPECT_NEAR(static_cast<double>(file.vertices[k].Y), static_cast<double>(expected.vertices[k].Y), 1e-6)
            << "polyline " << index << " vertex " << k;
    }
}

// Expects the file's lines to be the expected ones, as many, each with as many vertices.
void ExpectSameLines(const std::vector<Line>& file, const std::vector<Line>& expected)
{
    ASSERT_EQ(file.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(file[i].vertices.size(), expected[i].vertices.size()) << "polyline " << i;
        ExpectSameLine(file[i], expected[i], i);
    }
}

struct SvgCase {
    const char* name;
    Args args;
    const char *x1, *x2, *y1, *alfa, *beta; // the same inputs for the panel
    size_t runs;                            // the polylines drawn: 84 isolines, broken where they leave the picture
};

class SvgExport : public Renderer, public ::testing::WithParamInterface<SvgCase> {
protected:
    // Returns what p.svg holds once the renderer has drawn the case with the other options
    // given, after expecting a clean run: status 0, nothing said.
    SvgContent Rendered(const Args& others)
    {
        Args args = GetParam().args;
        args.insert(args.end(), {"-o", "p.svg"});
        args.insert(args.end(), others.begin(), others.end());
        const RunResult run = Render(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        return ParseSvg(dir / "p.svg");
    }
    // Returns the isolines that the panel's drawing of the case implies, drawing the bitmap too.
    std::vector<Line> DrawnHere()
    {
        const SvgCase& c = GetParam();
        SetInputs(c.x1, c.x2, c.y1, c.alfa, c.beta);
        PointRecorder recorder(*Draw3D);
        DrawConnection(*Control_Panel);
        return ExpectedLines(recorder.Points(), *Draw3D);
    }
};

TEST_P(SvgExport, HoldsTheDrawnSegmentsInDrawingOrderAtTheirUnroundedPlaces)
{
    const SvgContent svg = Rendered({"--points", "p.csv"});
    EXPECT_EQ(svg.frame, "svg 500 505 0 0 500 505");
    EXPECT_EQ(svg.background, "background #ffffff");
    const std::vector<Line> isolines = DrawnHere();
    ASSERT_EQ(isolines.size(), 84u);
    const std::vector<Line> expected = DrawnRuns(isolines, *Draw3D);
    EXPECT_EQ(expected.size(), GetParam().runs);
    ExpectSameLines(svg.lines, expected);
    const std::string csv = ReadFile(dir / "p.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 1764) << "the points, watched beside the vectors";
}

// Each vertex rounds (halves to even) to a pixel that the bitmap has drawn, when inside it.
TEST_P(SvgExport, VerticesRoundToDrawnPixels)
{
    const SvgContent svg = Rendered({});
    DrawnHere();
    int checked = 0;
    for (const Line& line : svg.lines)
        for (const Place& place : line.vertices) {
            const double x = static_cast<double>(place.X), y = static_cast<double>(place.Y);
            const bool nearHalf = std::fabs(std::fabs(x - std::floor(x)) - 0.5) < 1e-5 ||
                                  std::fabs(std::fabs(y - std::floor(y)) - 0.5) < 1e-5;
            const long column = std::lrint(x), row = std::lrint(y);
            if (nearHalf || column < 0 || row < 0 || column >= Picture().Width() || row >= Picture().Height()) continue;
            const uint8_t* pixel = Picture().ScanLine(static_cast<int>(row)) + 3 * column;
            EXPECT_FALSE(pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) << column << "," << row;
            ++checked;
        }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgExport,
    ::testing::Values(SvgCase{"Default", {}, "-3", "3", "-2", "30", "20", 84},
                      SvgCase{"OtherAnglesAndWindow", {"--alfa", "60", "--beta", "35", "--x1=-4", "--x2=4", "--y1=-3"},
                              "-4", "4", "-3", "60", "35", 84},
                      SvgCase{"PartlyOutsideTheFrame", {"--x1", "-1", "--x2", "1.5", "--y1", "-0.5"}, "-1", "1.5",
                              "-0.5", "30", "20", 63}),
    [](const ::testing::TestParamInfo<SvgCase>& info) { return std::string(info.param.name); });

// A window 6e-7 wide around the first point: the later isolines lie so far out
// that mapping them faults, in the middle of an isoline of the second patch. Up
// to there no segment has both ends in so narrow a window, so the bitmap shows
// none, and nor does the SVG. (How a fault cuts a run short: drawn_polylines_test.)
TEST_F(Renderer, FaultWritesTheSegmentsDrawnBeforeIt)
{
    const char *x1 = "-0.1277352", *x2 = "-0.1277346", *y1 = "2.9144492";
    const RunResult run = Render({"--x1", x1, "--x2", x2, "--y1", y1, "-o", "p.svg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "patchjoin-render: " + std::string(kInvalidOpMessage) + ".\n");
    const SvgContent svg = ParseSvg(dir / "p.svg");
    EXPECT_EQ(svg.background, "background #ffffff");
    SetInputs(x1, x2, y1, "30", "20");
    PointRecorder recorder(*Draw3D);
    EXPECT_EQ(FaultOf([] { DrawConnection(*Control_Panel); }), kInvalidOpMessage);
    const std::vector<Line> isolines = ExpectedLines(recorder.Points(), *Draw3D);
    ASSERT_GT(isolines.size(), 42u) << "the fault comes in the second patch";
    ASSERT_LT(isolines.size(), 84u);
    const std::vector<Line> expected = DrawnRuns(isolines, *Draw3D);
    EXPECT_TRUE(expected.empty());
    ExpectSameLines(svg.lines, expected);
}

TEST_F(Renderer, SvgExtensionInAnyCase)
{
    ASSERT_EQ(Render({"-o", "P.SVG"}).status, 0);
    EXPECT_EQ(ParseSvg(dir / "P.SVG").lines.size(), 84u);
}

} // namespace
