// patchjoin-render's output files: written whole or not at all, never over
// each other, never left half written by a fault, a full disk or a signal.
#include "render_fixture.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// What a folder holds: each entry's kind and content (a link's target, a file's bytes).
using Snapshot = std::map<std::string, std::string>;

Snapshot SnapshotOf(const fs::path& dir)
{
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (entry.is_symlink()) snapshot[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file()) snapshot[name] = "file " + ReadFile(entry.path());
        else snapshot[name] = entry.is_directory() ? "folder" : "other";
    }
    return snapshot;
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The files that the cases find in their folder before the run.
void OldFiles(const fs::path& dir)
{
    WriteText(dir / "old.png", "the old picture");
    WriteText(dir / "old.csv", "the old points");
}

std::string Line(const std::string& message)
{
    return "patchjoin-render: " + message + "\n";
}

struct SameFileCase {
    const char* name;
    void (*prepare)(const fs::path& dir);
    Args args;
};

class SameOutputs : public Renderer, public ::testing::WithParamInterface<SameFileCase> {};

// Writing both would leave one file holding the other's content.
TEST_P(SameOutputs, AreRefusedBeforeAnythingIsWritten)
{
    GetParam().prepare(dir);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("same file"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(SnapshotOf(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameOutputs,
    ::testing::Values(
        SameFileCase{"NewFileByTheSameName", OldFiles, {"-o", "p.png", "--points", "p.png"}},
        SameFileCase{"NewFileWithDotSlash", OldFiles, {"-o", "p.png", "--points", "./p.png"}},
        SameFileCase{"NewFileThroughAFolderAndBack", [](const fs::path& d) { fs::create_directory(d / "sub"); },
                     {"-o", "p.png", "--points", "sub/../p.png"}},
        SameFileCase{"ExistingFileByTheSameName", OldFiles, {"-o", "old.png", "--points", "old.png"}},
        SameFileCase{"SymbolicLink",
                     [](const fs::path& d) { OldFiles(d), fs::create_symlink("old.png", d / "link.csv"); },
                     {"-o", "old.png", "--points", "link.csv"}},
        SameFileCase{"HardLink", [](const fs::path& d) { OldFiles(d), fs::create_hard_link(d / "old.png", d / "hard.csv"); },
                     {"-o", "old.png", "--points", "hard.csv"}}),
    [](const ::testing::TestParamInfo<SameFileCase>& info) { return std::string(info.param.name); });

struct UnwritableCase {
    const char* name;
    void (*prepare)(const fs::path& dir);
    Args args;
    const char* message;
};

class UnwritableOutput : public Renderer, public ::testing::WithParamInterface<UnwritableCase> {};

// The other output already exists: it keeps its content, and no temporary file stays behind.
TEST_P(UnwritableOutput, NamesTheFileAndTheReasonAndChangesNothing)
{
    OldFiles(dir);
    GetParam().prepare(dir);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line(GetParam().message));
    EXPECT_EQ(SnapshotOf(dir), before);
}

void Nothing(const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableOutput,
    ::testing::Values(
        UnwritableCase{"PointsFolderMissing", Nothing, {"-o", "old.png", "--points", "missing/p.csv"},
                       "cannot write 'missing/p.csv': No such file or directory"},
        UnwritableCase{"PictureFolderMissing", Nothing, {"-o", "missing/p.png", "--points", "old.csv"},
                       "cannot write 'missing/p.png': No such file or directory"},
        UnwritableCase{"PointsFolderIsAFile", Nothing, {"-o", "old.png", "--points", "old.csv/p.csv"},
                       "cannot write 'old.csv/p.csv': Not a directory"},
        UnwritableCase{"PointsIsAFolder", [](const fs::path& d) { fs::create_directory(d / "folder"); },
                       {"-o", "old.png", "--points", "folder"}, "cannot write 'folder': Is a directory"},
        UnwritableCase{"PointsOnAFullDisk", [](const fs::path& d) { fs::create_symlink("/dev/full", d / "full.csv"); },
                       {"-o", "old.png", "--points", "full.csv"}, "cannot write 'full.csv': No space left on device"},
        UnwritableCase{"PictureOnAFullDisk", [](const fs::path& d) { fs::create_symlink("/dev/full", d / "full.png"); },
                       {"-o", "full.png", "--points", "old.csv"}, "cannot write 'full.png': No space left on device"},
        UnwritableCase{"BmpOnAFullDisk", [](const fs::path& d) { fs::create_symlink("/dev/full", d / "full.bmp"); },
                       {"-o", "full.bmp", "--points", "old.csv"}, "cannot write 'full.bmp': No space left on device"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// Root may write anywhere, so only an ordinary user sees the folder's protection.
TEST_F(Renderer, ReadOnlyFolderIsReportedAndKeepsItsFile)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directory(dir / "ro");
    WriteText(dir / "ro" / "old.png", "the old picture");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render({"-o", "ro/old.png"});
    fs::permissions(dir / "ro", fs::perms::owner_all);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("cannot write 'ro/old.png': Permission denied"));
    EXPECT_EQ(SnapshotOf(dir), before);
}

TEST_F(Renderer, ReadOnlyFileIsReportedAndKept)
{
    if (geteuid() == 0) GTEST_SKIP() << "root writes over read-only files";
    OldFiles(dir);
    fs::permissions(dir / "old.png", fs::perms::owner_read);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render({"-o", "old.png"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("cannot write 'old.png': Permission denied"));
    EXPECT_EQ(SnapshotOf(dir), before);
}

struct HalfwayCase {
    const char* name;
    Args args;
    long long sizeLimit; // largest file the renderer may write
    const char* message;
};

class WriteFailsHalfway : public Renderer, public ::testing::WithParamInterface<HalfwayCase> {};

// A write that fails partway (as on a full disk) leaves every file as it was,
// including a file that was complete: the run writes all of its files or none.
TEST_P(WriteFailsHalfway, LeavesEveryFileAsItWas)
{
    OldFiles(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.fileSizeLimit = GetParam().sizeLimit;
    const RunResult run = Render(GetParam().args, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line(GetParam().message));
    EXPECT_EQ(SnapshotOf(dir), before);
}

// The default PNG takes some kilobytes, the BMP 757 KB and the points about 200 KB.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailsHalfway,
    ::testing::Values(HalfwayCase{"PngOverExistingFiles", {"-o", "old.png", "--points", "old.csv"}, 1000,
                                  "cannot write 'old.png': File too large"},
                      HalfwayCase{"BmpAsANewFile", {"-o", "new.bmp"}, 100000, "cannot write 'new.bmp': File too large"},
                      HalfwayCase{"PointsWhileThePictureFits", {"-o", "new.png", "--points", "new.csv"}, 100000,
                                  "cannot write 'new.csv': File too large"}),
    [](const ::testing::TestParamInfo<HalfwayCase>& info) { return std::string(info.param.name); });

// Returns whether the folder holds a file that name does not list, waiting up to a minute for it.
bool AppearsIn(const fs::path& dir, const Snapshot& known)
{
    for (auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1); std::chrono::steady_clock::now() < end;) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            if (!known.count(entry.path().filename().string())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class Interrupted : public Renderer, public ::testing::WithParamInterface<int> {};

// The points go to a pipe that nobody opens for reading, so the renderer waits
// there with the new picture's temporary file already made; then the signal comes.
TEST_P(Interrupted, RemovesItsTemporaryFileAndEndsByTheSignal)
{
    OldFiles(dir);
    ASSERT_EQ(mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    const Snapshot before = SnapshotOf(dir);
    Process renderer(PATCHJOIN_RENDER, {"-o", "old.png", "--points", "pipe.csv"}, RunIn(dir));
    ASSERT_TRUE(AppearsIn(dir, before)) << "no temporary file appeared";
    ASSERT_EQ(kill(renderer.Id(), GetParam()), 0);
    const RunResult run = renderer.Wait();
    EXPECT_EQ(run.signal, GetParam());
    EXPECT_EQ(SnapshotOf(dir), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(Renderer, ClosedPipeEndsTheRunWithoutTouchingThePicture)
{
    OldFiles(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.outputToClosedPipe = true;
    const RunResult run = Render({"-o", "old.png", "--points", "/dev/stdout"}, settings);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(SnapshotOf(dir), before);
}

// Standard output sent to a file with ">>": the points come after what the file held.
TEST_F(Renderer, PointsOnStandardOutputAppendToItsFile)
{
    ASSERT_EQ(Render({"--points", "p.csv", "-o", "p.png"}).status, 0);
    RunSettings settings;
    settings.outputBefore = "what the file held\n";
    const RunResult run = Render({"--points", "/dev/stdout", "-o", "q.png"}, settings);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == settings.outputBefore + ReadFile(dir / "p.csv")) << run.out.substr(0, 200);
}

TEST_F(Renderer, ReplacesExistingFilesKeepingTheirPermissionsAndLinks)
{
    OldFiles(dir);
    fs::permissions(dir / "old.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("old.csv", dir / "link.csv");
    const RunResult run = Render({"-o", "old.png", "--points", "link.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadPng(dir / "old.png") == DefaultPicture());
    EXPECT_EQ(fs::status(dir / "old.png").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(fs::is_symlink(dir / "link.csv")) << "the link was replaced by a file";
    EXPECT_EQ(ReadFile(dir / "old.csv").rfind("patch,family,line,index,u,v,X,Y,Z\n", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "a temporary file stayed";
}

// A new file gets the permissions any program's new file gets here.
TEST_F(Renderer, NewFileGetsTheUsualPermissions)
{
    WriteText(dir / "by-another-program", "");
    ASSERT_EQ(Render({"-o", "new.png"}).status, 0);
    EXPECT_EQ(fs::status(dir / "new.png").permissions(), fs::status(dir / "by-another-program").permissions());
}

struct FormatCase {
    const char* name;
    const char* file;
    Pixels (*read)(const fs::path& path);
};

class FormatByExtension : public Renderer, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatByExtension, InAnyCase)
{
    ASSERT_EQ(Render({"-o", GetParam().file}).status, 0);
    const Pixels file = GetParam().read(dir / GetParam().file);
    ASSERT_FALSE(file.empty()) << "not the format its extension names";
    EXPECT_TRUE(file == DefaultPicture());
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatByExtension,
                         ::testing::Values(FormatCase{"UpperCaseBmp", "X.BMP", ReadBmp},
                                           FormatCase{"MixedCaseBmp", "x.bMp", ReadBmp},
                                           FormatCase{"UpperCasePng", "X.PNG", ReadPng},
                                           FormatCase{"DotsInTheName", "my.view.bmp", ReadBmp}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST_F(Renderer, UnsupportedExtensionNamesTheSupportedOnes)
{
    const RunResult run = Render({"-o", "p.jpg"});
    EXPECT_EQ(run.status, 2);
    for (const char* extension : {".png", ".bmp", ".svg"}) EXPECT_NE(run.err.find(extension), std::string::npos) << run.err;
}

} // namespace
