// patchjoin-render --fit and --size: the world window of the view's Fit view, a picture of any
// size with the window kept, and the refusals of bad values.
#include "render_fixture.h"

#include "ControlPanel/ControlPanel.h"
#include "Formats/NetFile.h"
#include "Interaction/Document.h"
#include "Graph3d_2005/Draw3D.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

std::string NetFixture(const std::string& name)
{
    return std::string(PATCHJOIN_SOURCE_DIR) + "/" + name;
}

// Returns the size of a BMP file as (width, height).
std::pair<int, int> BmpSize(const fs::path& path)
{
    const std::string data = ReadFile(path);
    if (data.size() < 26) return {0, 0};
    auto field = [&](size_t at) { return int(uint8_t(data[at])) | int(uint8_t(data[at + 1])) << 8 | int(uint8_t(data[at + 2])) << 16; };
    return {field(18), field(22)};
}

struct FitCase {
    const char* name;
    std::string net; // a net file, or "" for the design net
    const char* alfa;
    const char* beta;
    bool showNet;
    int width, height; // 0: the default picture
};

class FitOption : public Renderer, public ::testing::WithParamInterface<FitCase> {};

// The renderer's --fit draws what the program draws after its menu's Fit view, and in the
// bounds that Fit view writes into the panel: the same picture with them given as --x1, --x2, --y1.
TEST_P(FitOption, IsTheProgramsFitView)
{
    const FitCase& c = GetParam();
    Args args{"--alfa", c.alfa, "--beta", c.beta, "-o", "fit.bmp"};
    if (!c.net.empty()) {
        args.insert(args.end(), {"--net", c.net});
        const TNetReading reading = ReadNetFile(c.net);
        ASSERT_TRUE(reading.Net);
        program.SetNet(*reading.Net);
    }
    if (c.showNet) args.push_back("--show-net");
    if (c.width) args.insert(args.end(), {"--size", std::to_string(c.width) + "x" + std::to_string(c.height)});
    SetInputs("-3", "3", "-2", c.alfa, c.beta);
    program.SetShowNet(c.showNet);
    if (c.width) program.SetPictureSize(c.width, c.height);
    program.Document().View().FitView(); // as the menu's Fit view, which draws
    const Pixels fitted = PixelsOf(Picture());
    const std::string x1 = Control_Panel->EditX1->Text(), x2 = Control_Panel->EditX2->Text(), y1 = Control_Panel->EditY1->Text();
    ASSERT_NE(x1, "-3") << "Fit view changed the window";

    Args withFit = args;
    withFit.push_back("--fit");
    RunResult run = Render(withFit);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(ReadBmp(dir / "fit.bmp") == fitted);
    if (c.width) {
        EXPECT_EQ(BmpSize(dir / "fit.bmp"), std::pair(c.width, c.height));
    }

    Args withBounds = args;
    withBounds.insert(withBounds.end(), {"--x1=" + x1, "--x2=" + x2, "--y1=" + y1});
    run = Render(withBounds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadBmp(dir / "fit.bmp") == fitted) << x1 << " " << x2 << " " << y1;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitOption,
    ::testing::Values(FitCase{"DesignNet", "", "30", "20", false, 0, 0},
                      FitCase{"WaveFromAbove", NetFixture("examples/wave.cpt"), "62", "150", false, 0, 0},
                      FitCase{"WaveWithItsNet", NetFixture("examples/wave.cpt"), "30", "20", true, 0, 0},
                      FitCase{"SixOnAWidePicture", NetFixture("tests/render/nets/six.cpt"), "200", "35", true, 900, 300},
                      FitCase{"DesignNetOnATallPicture", "", "1", "89", false, 200, 640}),
    [](const auto& info) { return std::string(info.param.name); });

// A net far beyond the default window (here 1e12 times the design net) faults there; fitted, it is drawn.
TEST_F(Renderer, FitDrawsANetTooLargeForTheDefaultWindow)
{
    TNet net = DesignNet();
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) {
            TPoint3D& p = net.At(r, c);
            p = {p.X * 1e12, p.Y * 1e12, p.Z * 1e12};
        }
    std::ofstream(dir / "huge.cpt", std::ios::binary) << NetText(net);
    EXPECT_EQ(Render({"--net", "huge.cpt", "-o", "huge.bmp"}).status, 1);
    const RunResult run = Render({"--net", "huge.cpt", "-o", "huge.bmp", "--fit"});
    EXPECT_EQ(run.status, 0) << run.err;
    const Pixels pixels = ReadBmp(dir / "huge.bmp");
    size_t inked = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) inked += pixels[i] != 255 || pixels[i + 1] != 255 || pixels[i + 2] != 255;
    EXPECT_GT(inked, 10000u) << "the two patches drawn across the picture";
}

// --size 500x505 is the default picture, byte for byte, in every format.
TEST_F(Renderer, SizeOfTheDefaultPictureChangesNoByte)
{
    for (const char* file : {"pic.png", "pic.bmp", "pic.svg"}) {
        ASSERT_EQ(Render({"-o", std::string("default.") + fs::path(file).extension().string().substr(1)}).status, 0);
        ASSERT_EQ(Render({"-o", file, "--size", "500x505"}).status, 0);
        EXPECT_EQ(ReadFile(dir / file), ReadFile(dir / (std::string("default") + fs::path(file).extension().string()))) << file;
    }
}

// Returns the vertices of an SVG's polylines, line by line.
std::vector<std::vector<std::pair<double, double>>> SvgVertices(const std::string& svg)
{
    std::vector<std::vector<std::pair<double, double>>> lines;
    const std::regex polyline("points=\"([^\"]*)\""), vertex("(-?[0-9.]+),(-?[0-9.]+)");
    for (auto l = std::sregex_iterator(svg.begin(), svg.end(), polyline); l != std::sregex_iterator(); ++l) {
        const std::string points = (*l)[1];
        auto& line = lines.emplace_back();
        for (auto v = std::sregex_iterator(points.begin(), points.end(), vertex); v != std::sregex_iterator(); ++v)
            line.emplace_back(std::stod((*v)[1]), std::stod((*v)[2]));
    }
    return lines;
}

// Twice the width and twice the height keep the world window (the top bound from the new
// proportions is the old one): every vertex lies at twice its place, to the SVG's six decimals.
TEST_F(Renderer, SizeInProportionScalesEveryPlace)
{
    for (const Args& view : {Args{}, Args{"--alfa", "62", "--beta", "88", "--x1=-2.5", "--x2=4", "--y1=-3"}}) {
        Args small = view, large = view;
        small.insert(small.end(), {"-o", "small.svg"});
        large.insert(large.end(), {"-o", "large.svg", "--size", "1000x1010"});
        ASSERT_EQ(Render(small).status, 0);
        ASSERT_EQ(Render(large).status, 0);
        const auto a = SvgVertices(ReadFile(dir / "small.svg")), b = SvgVertices(ReadFile(dir / "large.svg"));
        ASSERT_EQ(a.size(), b.size());
        ASSERT_GT(a.size(), 80u);
        for (size_t l = 0; l < a.size(); ++l) {
            ASSERT_EQ(a[l].size(), b[l].size()) << l;
            for (size_t v = 0; v < a[l].size(); ++v) {
                ASSERT_NEAR(b[l][v].first, 2 * a[l][v].first, 2e-6) << l << ", " << v;
                ASSERT_NEAR(b[l][v].second, 2 * a[l][v].second, 2e-6) << l << ", " << v;
            }
        }
        ASSERT_EQ(Render({"-o", "large.bmp", "--size", "1000x1010"}).status, 0);
        EXPECT_EQ(BmpSize(dir / "large.bmp"), std::pair(1000, 1010));
    }
}

struct BadValueCase {
    const char* name;
    Args args;
    std::string message; // after "patchjoin-render: "
};

class BadValues : public Renderer, public ::testing::WithParamInterface<BadValueCase> {};

// As a bad --format: exit status 2, one line, nothing written.
TEST_P(BadValues, ExitWithTwoSayOneLineAndWriteNothing)
{
    fs::create_directory(dir / "closed");
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    RunSettings settings;
    if (geteuid() == 0) { // root may write into the closed folder: an ordinary user runs it
        fs::permissions(dir, fs::perms::all);
        settings.user = 4321;
    }
    const RunResult run = Render(GetParam().args, settings);
    fs::permissions(dir / "closed", fs::perms::owner_all);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "patchjoin-render: " + GetParam().message + "\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"closed"});
    EXPECT_TRUE(fs::is_empty(dir / "closed"));
}

const std::string kSizeTakes = "'--size' takes WIDTHxHEIGHT in pixels, each from 16 to 8192 (500x505 by default), not ";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadValues,
    ::testing::Values(
        BadValueCase{"SizeZero", {"--size", "0x0"}, kSizeTakes + "'0x0' (see --help)"},
        BadValueCase{"SizeOfOneNumber", {"--size", "100"}, kSizeTakes + "'100' (see --help)"},
        BadValueCase{"SizeTooSmall", {"--size=15x100"}, kSizeTakes + "'15x100' (see --help)"},
        BadValueCase{"SizeTooLarge", {"--size", "8193x16"}, kSizeTakes + "'8193x16' (see --help)"},
        BadValueCase{"SizeNegative", {"--size=-20x20"}, kSizeTakes + "'-20x20' (see --help)"},
        BadValueCase{"SizeWithBlanks", {"--size", "20 x 20"}, kSizeTakes + "'20 x 20' (see --help)"},
        BadValueCase{"SizeWithTwoTimes", {"--size", "20x20x20"}, kSizeTakes + "'20x20x20' (see --help)"},
        BadValueCase{"FitWithABound", {"--fit", "--x2", "5"}, "'--fit' sets the world window, so it takes no '--x2' (see --help)"},
        BadValueCase{"SeamWithFit", {"--seam", "--fit"}, "'--seam' prints the seam table and draws nothing, so it takes no '--fit' (see --help)"},
        BadValueCase{"ObjToStandardOutput", {"--obj", "-"},
                     "'--obj' needs a file name, not standard output: its materials go beside it (see --help)"},
        BadValueCase{"ObjEmpty", {"--obj="}, "the file name after '--obj' is empty (see --help)"},
        // OBJ has no quoting: the mtllib line would name two files, or end in a comment.
        BadValueCase{"ObjNameWithABlank", {"--obj", "my mesh.obj"},
                     "the materials of '--obj' would be 'my mesh.mtl', which an OBJ file cannot name: no blank or '#' in "
                     "the name after its folder (see --help)"},
        BadValueCase{"ObjNameWithATab", {"--obj", "my\tmesh"},
                     "the materials of '--obj' would be 'my\\tmesh.mtl', which an OBJ file cannot name: no blank or '#' in "
                     "the name after its folder (see --help)"},
        BadValueCase{"ObjNameWithAHash", {"--obj", "mesh#2.obj"},
                     "the materials of '--obj' would be 'mesh#2.mtl', which an OBJ file cannot name: no blank or '#' in "
                     "the name after its folder (see --help)"},
        BadValueCase{"ObjInAClosedFolder", {"--obj", "closed/m.obj", "--points", "p.csv"}, "cannot write 'closed/m.obj': folder 'closed': Permission denied"},
        BadValueCase{"StlInAMissingFolder", {"--stl", "missing/m.stl"}, "cannot write 'missing/m.stl': No such file or directory"},
        BadValueCase{"ObjNamedAsItsMaterials", {"--obj", "m.mtl"},
                     "'--obj' and the materials of '--obj' name the same file 'm.mtl' (see --help)"},
        BadValueCase{"StlAsThePicture", {"-o", "m.png", "--stl", "m.png"}, "'-o' and '--stl' name the same file 'm.png' (see --help)"},
        BadValueCase{"MaterialsAsThePoints", {"--points", "m.mtl", "--obj", "m.obj"},
                     "'--points' and the materials of '--obj' name the same file 'm.mtl' (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
