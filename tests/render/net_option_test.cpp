// patchjoin-render --net: nets from files (tests/render/nets) and from standard input, drawn as
// the program draws the same net, and refused files that leave nothing written.
#include "render_fixture.h"

#include "Formats/NetFile.h"
#include "ControlPanel/Surface.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Returns the number of the system call that process pid waits in, or -1 while it runs (or is gone).
long WaitingIn(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
    std::string first;
    if (!(file >> first) || first == "running") return -1;
    return std::stol(first);
}

// Standard input set not to block, with nothing in it yet when the renderer reads it: the
// renderer waits for the net (a read that would block is no failure) and draws it.
TEST_F(Renderer, StandardInputNotReadyYetIsWaitedFor)
{
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK), 0);
    const std::string picture = (dir / "pic.bmp").string(), err = (dir / "err.txt").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipeEnds[0], 0);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(errFile, 2);
        execl(PATCHJOIN_RENDER, PATCHJOIN_RENDER, "--net", "-", "-o", picture.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[0]);
    // Until it waits in poll (7) or ppoll (271) for its input, or ends, as a read that gave up would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    bool ended = false;
    for (long call = -1; call != 7 && call != 271 && std::chrono::steady_clock::now() < deadline; call = WaitingIn(pid)) {
        if ((ended = waitpid(pid, &status, WNOHANG) == pid)) break;
        usleep(1000);
    }
    const std::string net = NetText(DesignNet());
    void (*const before)(int) = signal(SIGPIPE, SIG_IGN); // a renderer that gave up reads no more
    const ssize_t written = write(pipeEnds[1], net.data(), net.size());
    close(pipeEnds[1]);
    signal(SIGPIPE, before);
    if (!ended) {
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    EXPECT_FALSE(ended) << "ended before its input came: " << Bytes(err);
    EXPECT_EQ(written, static_cast<ssize_t>(net.size()));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << Bytes(err);
    EXPECT_EQ(Bytes(err), "");
    EXPECT_EQ(ReadBmp(picture), DefaultPicture());
}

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
