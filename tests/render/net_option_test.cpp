// patchjoin-render --net: nets from files (tests/render/nets) and from standard input, drawn as
// the program draws the same net, and refused files that leave nothing written.
#include "render_fixture.h"

#include "Formats/NetFile.h"
#include "ControlPanel/Surface.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// Returns the path of a net of the tests' own.
std::string NetFixture(const std::string& name)
{
    return std::string(PATCHJOIN_SOURCE_DIR) + "/tests/render/nets/" + name;
}

// Returns the bytes of a file.
std::string Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Returns the names in dir.
std::vector<std::string> NamesIn(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The design net written out by hand gives the very bytes of the default picture, in every format.
TEST_F(Renderer, DesignNetFromAFileGivesTheDefaultBytes)
{
    for (const char* file : {"p.png", "p.bmp", "p.svg"}) {
        ASSERT_EQ(Render({"-o", std::string("default-") + file}).status, 0);
        const RunResult run = Render({"--net", NetFixture("design.cpt"), "-o", file, "--points", "points.csv"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(Bytes(dir / file), Bytes(dir / (std::string("default-") + file))) << file;
    }
    ASSERT_EQ(Render({"--points", "default.csv"}).status, 0);
    EXPECT_EQ(Bytes(dir / "points.csv"), Bytes(dir / "default.csv"));
}

// Returns the picture that this process draws for net with the default inputs.
Pixels DrawnInProcess(THeadlessProgram& program, const TNet& net)
{
    program.SetInputs(DesignInputs());
    program.SetNet(net);
    EXPECT_EQ(program.ClickStart(), "");
    return PixelsOf(program.Picture());
}

struct NetCase {
    const char* name;
    const char* fixture;
    int rows, columns;
};

class NetsFromFiles : public Renderer, public ::testing::WithParamInterface<NetCase> {};

TEST_P(NetsFromFiles, AreDrawnAsTheProgramDrawsThem)
{
    const TNetReading reading = ReadNetFile(NetFixture(GetParam().fixture));
    ASSERT_TRUE(reading.Net) << reading.Problem;
    ASSERT_EQ(reading.Net->Rows(), GetParam().rows);
    ASSERT_EQ(reading.Net->Columns(), GetParam().columns);
    const Pixels design = DefaultPicture();
    const Pixels expected = DrawnInProcess(program, *reading.Net);
    EXPECT_FALSE(expected == design);
    ExpectPicture({"--net", NetFixture(GetParam().fixture), "-o", "net.bmp"}, "net.bmp", ReadBmp, expected);
    RunSettings fromInput;
    fromInput.input = NetFixture(GetParam().fixture);
    const RunResult run = Render({"--net", "-", "--format", "png", "-o", "-"}, fromInput);
    EXPECT_EQ(run.status, 0) << run.err;
    std::ofstream(dir / "out.png", std::ios::binary) << run.out;
    EXPECT_TRUE(ReadPng(dir / "out.png") == expected) << "--net - and -o - together";
}

INSTANTIATE_TEST_SUITE_P(Cases, NetsFromFiles,
                         ::testing::Values(NetCase{"SixBySix", "six.cpt", 6, 6},
                                           NetCase{"SaddleWithCrLfAndByteOrderMark", "saddle_crlf_bom.cpt", 5, 5},
                                           NetCase{"FourRowsOfSeven", "strip.cpt", 4, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    Args args;
    std::string input;  // standard input's content, when read
    std::string message; // the one line on stderr, after "patchjoin-render: "
};

class RefusedNets : public Renderer, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNets, SayWhyExitWithTwoAndWriteNothing)
{
    const RefusedCase& c = GetParam();
    RunSettings settings;
    if (!c.input.empty()) {
        std::ofstream(dir / "input", std::ios::binary) << c.input;
        settings.input = dir / "input";
    }
    fs::create_directory(dir / "folder.cpt");
    const std::vector<std::string> before = NamesIn(dir);
    const RunResult run = Render(c.args, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "patchjoin-render: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(NamesIn(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedNets,
    ::testing::Values(
        RefusedCase{"Ragged", {"--net", NetFixture("ragged.cpt"), "--points", "p.csv"}, "",
                    "cannot load net from '" + NetFixture("ragged.cpt") + "': line 4, column 20: row 3 has 3 points, row 1 has 4"},
        RefusedCase{"Folder", {"--net", "folder.cpt", "-o", "x.bmp"}, "", "cannot load net from 'folder.cpt': is a folder"},
        RefusedCase{"Missing", {"--net=none\n.cpt"}, "",
                    "cannot load net from 'none\\n.cpt': cannot read: No such file or directory"},
        RefusedCase{"ForTheSeamTable", {"--seam", "--net", "/dev/zero"}, "",
                    "cannot load net from '/dev/zero': is not a regular file"},
        RefusedCase{"FromStandardInput", {"--net", "-", "-o", "-", "--format", "bmp"}, "0, 0, 0; 1, nan, 0\n",
                    "cannot load net from standard input: line 1, column 13: expected a number"},
        RefusedCase{"EmptyStandardInput", {"--net", "-"}, "", "cannot load net from standard input: the file holds no net"},
        RefusedCase{"EmptyName", {"--net="}, "", "the file name after '--net' is empty (see --help)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every net file shipped (the examples and these tests' own) is saved and read back bit for bit.
TEST(ShippedNets, SurviveSavingAndLoading)
{
    int nets = 0;
    for (const char* folder : {"examples", "tests/render/nets"}) {
        const fs::path path = fs::path(PATCHJOIN_SOURCE_DIR) / folder;
        if (!fs::is_directory(path)) continue;
        for (const auto& entry : fs::directory_iterator(path)) {
            const TNetReading reading = ReadNetFile(entry.path().string());
            if (!reading.Net) continue; // a refused one, as ragged.cpt
            ++nets;
            const TNetReading again = ParseNet(NetText(*reading.Net));
            ASSERT_TRUE(again.Net) << entry.path() << ": " << again.Problem;
            EXPECT_EQ(*again.Net, *reading.Net) << entry.path();
        }
    }
    EXPECT_GE(nets, 4);
}

// The seam table takes the net; the design net's table stays byte for byte.
TEST_F(Renderer, SeamTableTakesTheNet)
{
    const RunResult design = Render({"--seam"});
    const RunResult fromFile = Render({"--net", NetFixture("design.cpt"), "--seam"});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.err, "");
    EXPECT_EQ(fromFile.out, design.out);
    EXPECT_EQ(Render({"--seam", "--net", NetFixture("design.cpt"), "--x1", "2"}).status, 2) << "--seam draws nothing";
}

} // namespace
