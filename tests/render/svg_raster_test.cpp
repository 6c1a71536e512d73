// The SVG against the bitmap over the sweep of inputs that the builds are compared
// on: rendered by a real SVG renderer (rsvg-convert), every line pixel of either
// picture has a pixel of the same colour within one pixel in the other.
#include "render_fixture.h"

#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// Returns the argument lists of the sweep that every comparison of two renderers runs.
std::vector<Args> SweepCases()
{
    const RunResult run =
        RunProgram("/usr/bin/python3", {"-c", "import sweep\nfor c in sweep.cases(): print('\\t'.join(c))"},
                   RunIn(PATCHJOIN_SOURCE_DIR "/tests/render"));
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<Args> cases;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        Args args;
        std::istringstream words(line);
        for (std::string word; std::getline(words, word, '\t');) args.push_back(word);
        cases.push_back(args);
    }
    return cases;
}

// Returns the options of a case that choose the drawing (window and angles), or none
// when the case draws nothing: it asks for help or the seam table, or misuses an option.
std::optional<Args> DrawingOptions(const Args& args)
{
    Args drawing;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string name = args[i].substr(0, args[i].find('='));
        const bool takesNext = name == args[i] && i + 1 < args.size();
        if (name == "-o" || name == "--points") {
            i += takesNext;
            continue;
        }
        if (name != "--x1" && name != "--x2" && name != "--y1" && name != "--alfa" && name != "--beta")
            return std::nullopt;
        drawing.push_back(args[i]);
        if (name == args[i]) {
            if (!takesNext) return std::nullopt;
            drawing.push_back(args[++i]);
        }
    }
    return drawing;
}

// The line colour a pixel shows: 'B' blue, 'R' red, or 0 for the white ground and the
// faint edges of an antialiased line (where its colour leads the others by less than kLead).
constexpr int kLead = 16;
char ColourOf(const uint8_t* bgr)
{
    const int b = bgr[0], g = bgr[1], r = bgr[2];
    if (b - std::max(g, r) >= kLead) return 'B';
    if (r - std::max(g, b) >= kLead) return 'R';
    return 0;
}

// Returns the pixels of `from` in colour that have no pixel within one pixel in `in`
// whose colour is one of `matches`.
std::vector<std::pair<int, int>> UnmatchedPixels(const Pixels& from, char colour, const Pixels& in,
                                                 const std::string& matches)
{
    const int width = 500, height = 505;
    std::vector<std::pair<int, int>> unmatched;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool found = ColourOf(&from[3 * (y * width + x)]) != colour;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    found = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                            matches.find(ColourOf(&in[3 * (ny * width + nx)])) != std::string::npos;
                }
            if (!found) unmatched.push_back({x, y});
        }
    return unmatched;
}

// The isolines of one colour. The bitmap draws the red ones last, so its red pixels are
// all of theirs, and a blue segment's pixels may have turned red.
struct Layer {
    const char* stroke;
    char colour;
    const char* coveredBy; // the colours its pixels may show in the bitmap
};
const Layer kLayers[] = {{"#0000c8", 'B', "BR"}, {"#c80000", 'R', "R"}};

// Returns the SVG document with only the polylines of that stroke (one polyline per line).
std::string OneColour(const std::string& svg, const std::string& stroke)
{
    std::istringstream in(svg);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("<polyline ", 0) != 0 || line.find("stroke=\"" + stroke + "\"") != std::string::npos)
            out += line + "\n";
    return out;
}

std::string Joined(const Args& args)
{
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "'" : " '") + a + "'";
    return text;
}

// Takes every other drawing of the sweep (GetParam() 0 or 1), so that two test runners share it.
class SvgAgainstBitmap : public Renderer, public ::testing::WithParamInterface<int> {
protected:
    // Renders the drawing as PNG and as SVG; returns the PNG's pixels, or none when it draws nothing.
    Pixels RenderBoth(const Args& drawing)
    {
        Args png = drawing, svg = drawing;
        png.insert(png.end(), {"-o", "p.png"});
        svg.insert(svg.end(), {"-o", "p.svg"});
        const RunResult pngRun = Render(png), svgRun = Render(svg);
        EXPECT_EQ(pngRun.status, svgRun.status) << Joined(drawing);
        return pngRun.status == 2 ? Pixels{} : ReadPng(dir / "p.png");
    }
    // Returns the pixels of the SVG's polylines of one stroke, as rsvg-convert renders them.
    Pixels SvgLayer(const std::string& stroke)
    {
        std::ofstream(dir / "layer.svg") << OneColour(ReadFile(dir / "p.svg"), stroke);
        const RunResult rsvg = RunProgram("/usr/bin/rsvg-convert", {"-o", "layer.png", "layer.svg"}, RunIn(dir));
        EXPECT_EQ(rsvg.status, 0) << rsvg.err;
        return ReadPng(dir / "layer.png");
    }
};

// Both ways, colour by colour: each pixel that the SVG's lines cover has a pixel of
// theirs within one pixel in the bitmap, and each line pixel of the bitmap one in the SVG.
TEST_P(SvgAgainstBitmap, ShowTheSameLinesOverTheSweep)
{
    std::set<Args> seen;
    int compared = 0;
    for (const Args& args : SweepCases()) {
        const std::optional<Args> drawing = DrawingOptions(args);
        if (!drawing || !seen.insert(*drawing).second || seen.size() % 2 != static_cast<size_t>(GetParam())) continue;
        const Pixels bitmap = RenderBoth(*drawing);
        if (bitmap.empty()) continue;
        ASSERT_EQ(bitmap.size(), 500u * 505 * 3) << Joined(*drawing);
        for (const Layer& layer : kLayers) {
            const Pixels svg = SvgLayer(layer.stroke);
            ASSERT_EQ(svg.size(), bitmap.size()) << Joined(*drawing);
            const auto onlyInSvg = UnmatchedPixels(svg, layer.colour, bitmap, layer.coveredBy);
            const auto onlyInBitmap = UnmatchedPixels(bitmap, layer.colour, svg, std::string(1, layer.colour));
            EXPECT_TRUE(onlyInSvg.empty()) << Joined(*drawing) << ": " << onlyInSvg.size() << " pixels of "
                                           << layer.stroke << " in the SVG only, the first at "
                                           << onlyInSvg[0].first << "," << onlyInSvg[0].second;
            EXPECT_TRUE(onlyInBitmap.empty()) << Joined(*drawing) << ": " << onlyInBitmap.size() << " pixels of "
                                              << layer.stroke << " in the bitmap only, the first at "
                                              << onlyInBitmap[0].first << "," << onlyInBitmap[0].second;
        }
        ++compared;
    }
    EXPECT_GT(compared, 100) << "the sweep's drawings";
}

INSTANTIATE_TEST_SUITE_P(Halves, SvgAgainstBitmap, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? "Odd" : "Even"; });

} // namespace
