// patchjoin-render's output files: written whole or not at all, never over
// each other, never left half written by a fault, a full disk or a signal.
#include "render_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// What a folder holds: each entry's kind and content (a link's target, a file's bytes).
using Snapshot = std::map<std::string, std::string>;

Snapshot SnapshotOf(const fs::path& dir)
{
    Snapshot snapshot;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string(); // not through links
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

void Nothing(const fs::path&) {}

// The user the renderer runs as where root's powers would hide what a user meets.
constexpr uid_t kUser = 4321, kOtherUser = 4322;

// Returns the settings of a run as an ordinary user when the test runs as root, dir opened
// to everyone; none when it runs as an ordinary user already (root's powers are not there).
RunSettings AsOrdinaryUser(const fs::path& dir)
{
    RunSettings settings;
    if (geteuid() != 0) return settings;
    fs::permissions(dir, fs::perms::all);
    settings.user = kUser;
    return settings;
}

struct SameFileCase {
    const char* name;
    void (*prepare)(const fs::path& dir);
    Args args;
    StandardOutput output = StandardOutput::Captured;
};

class SameOutputs : public Renderer, public ::testing::WithParamInterface<SameFileCase> {};

// Writing both would leave one file holding the other's content, or both in one stream.
TEST_P(SameOutputs, AreRefusedBeforeAnythingIsWritten)
{
    GetParam().prepare(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.output = GetParam().output;
    const RunResult run = Render(GetParam().args, settings);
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
                     {"-o", "old.png", "--points", "hard.csv"}},
        SameFileCase{"DanglingLinkToTheOtherOutput", [](const fs::path& d) { fs::create_symlink("new.png", d / "link.csv"); },
                     {"-o", "new.png", "--points", "link.csv"}},
        SameFileCase{"TwoDanglingLinksToOneFile",
                     [](const fs::path& d) {
                         fs::create_symlink("new.png", d / "a.png");
                         fs::create_symlink("./new.png", d / "b.csv");
                     },
                     {"-o", "a.png", "--points", "b.csv"}},
        SameFileCase{"StandardOutputByBothNames", Nothing, {"-o", "-", "--format", "png", "--points", "/dev/stdout"}},
        SameFileCase{"StandardOutputTwiceToAPipe", Nothing, {"-o", "-", "--format", "png", "--points", "-"},
                     StandardOutput::ClosedPipe},
        SameFileCase{"StandardOutputTwiceToADevice", Nothing, {"-o", "-", "--format", "png", "--points", "-"},
                     StandardOutput::FullDevice},
        SameFileCase{"StandardOutputByBothNamesToAPipe", Nothing, {"-o", "-", "--format", "png", "--points", "/dev/stdout"},
                     StandardOutput::ClosedPipe},
        SameFileCase{"DevStdoutTwiceToADevice", Nothing,
                     {"-o", "/dev/stdout", "--format", "png", "--points", "/dev/stdout"}, StandardOutput::FullDevice}),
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

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableOutput,
    ::testing::Values(
        UnwritableCase{"PointsFolderMissing", Nothing, {"-o", "old.png", "--points", "missing/p.csv"},
                       "cannot write 'missing/p.csv': No such file or directory"},
        // Shown raw, the name would end the line and clear the terminal.
        UnwritableCase{"NameWithControlCharacters", Nothing, {"-o", "old.png", "--points", "new\nline\x1b[2J\x9b/p.csv"},
                       "cannot write 'new\\nline\\x1b[2J\\x9b/p.csv': No such file or directory"},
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

// Root may write anywhere, so the renderer runs as an ordinary user. The file could be
// written; the folder takes no new file, and the message says so.
TEST_F(Renderer, ReadOnlyFolderIsReportedAndKeepsItsFile)
{
    const RunSettings settings = AsOrdinaryUser(dir);
    fs::create_directory(dir / "ro");
    WriteText(dir / "ro" / "old.png", "the old picture");
    fs::permissions(dir / "ro" / "old.png", fs::perms::all);
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render({"-o", "ro/old.png"}, settings);
    fs::permissions(dir / "ro", fs::perms::owner_all);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("cannot write 'ro/old.png': folder 'ro': Permission denied"));
    EXPECT_EQ(SnapshotOf(dir), before);
}

TEST_F(Renderer, ReadOnlyFileIsReportedAndKept)
{
    const RunSettings settings = AsOrdinaryUser(dir);
    OldFiles(dir);
    fs::permissions(dir / "old.png", fs::perms::owner_read | fs::perms::others_read);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render({"-o", "old.png"}, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("cannot write 'old.png': Permission denied"));
    EXPECT_EQ(SnapshotOf(dir), before);
}

struct UnreplaceableCase {
    const char* name;
    const char* othersFile; // the one in the shared folder that the user may write but not replace
};

class Unreplaceable : public Renderer, public ::testing::WithParamInterface<UnreplaceableCase> {};

// In a shared folder with the sticky bit (as /tmp), a file of another user that all may write
// cannot be replaced. The run fails, and the other file, which could be, stays as it was too:
// the points are moved into place first, the picture last.
TEST_P(Unreplaceable, FileLeavesEveryFileAsItWas)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs files of two other users";
    RunSettings settings = AsOrdinaryUser(dir);
    OldFiles(dir);
    for (const char* file : {"old.png", "old.csv"}) {
        const uid_t owner = std::string(file) == GetParam().othersFile ? kOtherUser : kUser;
        ASSERT_EQ(chown((dir / file).c_str(), owner, owner), 0);
        fs::permissions(dir / file, fs::perms(0666));
    }
    fs::permissions(dir, fs::perms(01777));
    const fs::path own = dir / (GetParam().othersFile == std::string("old.png") ? "old.csv" : "old.png");
    struct stat original {}, after {};
    ASSERT_EQ(stat(own.c_str(), &original), 0);
    const Snapshot before = SnapshotOf(dir);
    const RunResult run = Render({"-o", "old.png", "--points", "old.csv"}, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("cannot write '" + std::string(GetParam().othersFile) + "': Operation not permitted"));
    EXPECT_EQ(SnapshotOf(dir), before);
    ASSERT_EQ(stat(own.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, original.st_ino) << "not the original file";
}

INSTANTIATE_TEST_SUITE_P(Cases, Unreplaceable,
                         ::testing::Values(UnreplaceableCase{"Points", "old.csv"}, UnreplaceableCase{"Picture", "old.png"}),
                         [](const ::testing::TestParamInfo<UnreplaceableCase>& info) { return std::string(info.param.name); });

struct HalfwayCase {
    const char* name;
    Args args;
    long long sizeLimit;               // largest file the renderer may write
    std::vector<std::string> messages; // for each file that failed, in the order they were written
};

class WriteFailsHalfway : public Renderer, public ::testing::WithParamInterface<HalfwayCase> {};

// A write that fails partway (as on a full disk, or beyond the file size limit
// of ulimit -f, whose signal would otherwise end the run) leaves every file as
// it was, including a file that was complete: the run writes all of its files or none.
TEST_P(WriteFailsHalfway, LeavesEveryFileAsItWas)
{
    OldFiles(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.fileSizeLimit = GetParam().sizeLimit;
    const RunResult run = Render(GetParam().args, settings);
    EXPECT_EQ(run.status, 2);
    std::string said;
    for (const std::string& message : GetParam().messages) said += Line(message);
    EXPECT_EQ(run.err, said);
    EXPECT_EQ(SnapshotOf(dir), before);
}

// The default PNG takes some kilobytes, the BMP 757 KB and the points about 200 KB.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailsHalfway,
    ::testing::Values(HalfwayCase{"BothOverExistingFiles",
                                  {"-o", "old.png", "--points", "old.csv"},
                                  1000,
                                  {"cannot write 'old.csv': File too large", "cannot write 'old.png': File too large"}},
                      HalfwayCase{"BmpAsANewFile", {"-o", "new.bmp"}, 100000, {"cannot write 'new.bmp': File too large"}},
                      HalfwayCase{"PointsWhileThePictureFits", {"-o", "new.png", "--points", "new.csv"}, 100000,
                                  {"cannot write 'new.csv': File too large"}}),
    [](const ::testing::TestParamInfo<HalfwayCase>& info) { return std::string(info.param.name); });

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) ||
                            __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// Returns the smallest address space (to 64 KiB) in which the renderer starts and prints its help.
long long SmallestAddressSpace()
{
    long long fits = 1LL << 30, fails = 0;
    while (fits - fails > 64 * 1024) {
        RunSettings settings;
        settings.addressSpaceLimit = (fits + fails) / 2 / 4096 * 4096;
        (RunProgram(PATCHJOIN_RENDER, {"--help"}, settings).status == 0 ? fits : fails) = settings.addressSpaceLimit;
    }
    return fits;
}

// A quarter of a megabyte more than starting takes: the picture's bitmap (757 KB) does not fit.
TEST_F(Renderer, RunningOutOfMemoryIsReportedAndLeavesEveryFileAsItWas)
{
    if (kSanitized) GTEST_SKIP() << "a sanitizer reserves more address space than any limit leaves";
    OldFiles(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.addressSpaceLimit = SmallestAddressSpace() + 256 * 1024;
    const RunResult run = Render({"-o", "old.png", "--points", "old.csv"}, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line("out of memory"));
    EXPECT_EQ(SnapshotOf(dir), before);
}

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

// Each signal that ends a process unless handled: the keyboard's, kill's, and the timers' and
// the CPU time limit's (ulimit -t), which end a run in a batch.
INSTANTIATE_TEST_SUITE_P(Signals, Interrupted,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                           SIGPROF, SIGXCPU),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(Renderer, ClosedPipeEndsTheRunWithoutTouchingThePicture)
{
    OldFiles(dir);
    const Snapshot before = SnapshotOf(dir);
    RunSettings settings;
    settings.output = StandardOutput::ClosedPipe;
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
    ExpectPicture({"-o", "old.png", "--points", "link.csv"}, "old.png", ReadPng, DefaultPicture());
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
    ExpectPicture({"-o", GetParam().file}, GetParam().file, GetParam().read, DefaultPicture());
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

struct StandardOutputCase {
    const char* name;
    Args args;
    StandardOutput output;
    const char* message;
};

class StandardOutputFails : public Renderer, public ::testing::WithParamInterface<StandardOutputCase> {};

// Standard output is checked like any file: a full disk or a closed stream is
// reported, and no other file of the run is written.
TEST_P(StandardOutputFails, IsReportedWithTheReason)
{
    RunSettings settings;
    settings.output = GetParam().output;
    const RunResult run = Render(GetParam().args, settings);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, Line(GetParam().message));
    EXPECT_TRUE(fs::is_empty(dir)) << "a file of the run was written";
}

constexpr const char* kFull = "cannot write standard output: No space left on device";
constexpr const char* kClosed = "cannot write standard output: Bad file descriptor";

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardOutputFails,
    ::testing::Values(
        StandardOutputCase{"SeamOnAFullDisk", {"--seam"}, StandardOutput::FullDevice, kFull},
        StandardOutputCase{"SeamClosed", {"--seam"}, StandardOutput::Closed, kClosed},
        StandardOutputCase{"HelpOnAFullDisk", {"--help"}, StandardOutput::FullDevice, kFull},
        StandardOutputCase{"HelpClosed", {"--help"}, StandardOutput::Closed, kClosed},
        StandardOutputCase{"PictureOnAFullDisk", {"-o", "-", "--format", "png"}, StandardOutput::FullDevice, kFull},
        StandardOutputCase{"PictureClosed", {"-o", "-", "--format", "bmp"}, StandardOutput::Closed, kClosed},
        StandardOutputCase{"PointsClosed", {"-o", "p.png", "--points", "-"}, StandardOutput::Closed, kClosed},
        // The picture's temporary file must not take the closed stream's place.
        StandardOutputCase{"PointsByNameClosed", {"-o", "p.png", "--points", "/dev/stdout"}, StandardOutput::Closed,
                           "cannot write '/dev/stdout': Bad file descriptor"}),
    [](const ::testing::TestParamInfo<StandardOutputCase>& info) { return std::string(info.param.name); });

// Returns a name of exactly the longest length that the folder takes, ending in extension.
std::string LongestName(const fs::path& dir, const std::string& extension)
{
    const long longest = pathconf(dir.c_str(), _PC_NAME_MAX);
    return std::string(static_cast<size_t>(longest) - extension.size(), 'n') + extension;
}

struct LongNameCase {
    const char* name;
    bool exists;     // an older file of that name is replaced
    bool asPicture;  // the long name is the picture's, else the points'
};

class LongestNames : public Renderer, public ::testing::WithParamInterface<LongNameCase> {};

// The temporary file beside the named one must not be longer than the folder allows.
TEST_P(LongestNames, AreWritten)
{
    const std::string name = LongestName(dir, GetParam().asPicture ? ".png" : ".csv");
    if (GetParam().exists) WriteText(dir / name, "an older file");
    const Args args = GetParam().asPicture ? Args{"-o", name} : Args{"-o", "p.png", "--points", name};
    const RunResult run = ExpectPicture(args, GetParam().asPicture ? name : "p.png", ReadPng, DefaultPicture());
    EXPECT_EQ(run.err, "");
    const Snapshot after = SnapshotOf(dir);
    ASSERT_TRUE(after.count(name)) << "not written";
    EXPECT_EQ(after.size(), GetParam().asPicture ? 1u : 2u) << "a temporary file stayed";
    if (!GetParam().asPicture) {
        EXPECT_EQ(ReadFile(dir / name).rfind("patch,family,line,index,u,v,X,Y,Z\n", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongestNames,
                         ::testing::Values(LongNameCase{"NewPicture", false, true},
                                           LongNameCase{"ExistingPicture", true, true},
                                           LongNameCase{"NewPoints", false, false}),
                         [](const ::testing::TestParamInfo<LongNameCase>& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    void (*prepare)(const fs::path& dir); // makes link.png
    const char* target;                   // the file the picture goes to
};

class SymbolicLinks : public Renderer, public ::testing::WithParamInterface<LinkCase> {};

// A link stays as it is, whether what it names exists or not: the picture goes there.
TEST_P(SymbolicLinks, AreWrittenThroughToTheFileTheyName)
{
    GetParam().prepare(dir);
    Snapshot expected = SnapshotOf(dir);
    ExpectPicture({"-o", "link.png"}, GetParam().target, ReadPng, DefaultPicture());
    expected[GetParam().target] = "file " + ReadFile(dir / GetParam().target);
    EXPECT_EQ(SnapshotOf(dir), expected) << "the links changed, or a temporary file stayed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SymbolicLinks,
    ::testing::Values(
        LinkCase{"ToAnExistingFile", [](const fs::path& d) { OldFiles(d), fs::create_symlink("old.png", d / "link.png"); },
                 "old.png"},
        LinkCase{"Dangling", [](const fs::path& d) { fs::create_symlink("new.png", d / "link.png"); }, "new.png"},
        LinkCase{"DanglingIntoAFolder",
                 [](const fs::path& d) {
                     fs::create_directory(d / "sub");
                     fs::create_symlink("sub/new.png", d / "link.png");
                 },
                 "sub/new.png"},
        LinkCase{"ChainEndingNowhere",
                 [](const fs::path& d) {
                     fs::create_symlink("middle.png", d / "link.png");
                     fs::create_symlink(d / "end.png", d / "middle.png");
                 },
                 "end.png"}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

struct ReplacedCase {
    const char* name;
    fs::perms mode;
    uid_t owner;
    gid_t group;
};

class ReplacedFile : public Renderer, public ::testing::WithParamInterface<ReplacedCase> {};

// The new content takes the old file's place with its permission bits and its owner.
TEST_P(ReplacedFile, KeepsItsModeAndOwner)
{
    const ReplacedCase& c = GetParam();
    if (geteuid() != 0 && c.owner != geteuid()) GTEST_SKIP() << "only root gives a file away";
    OldFiles(dir);
    ASSERT_EQ(chown((dir / "old.png").c_str(), c.owner, c.group), 0);
    fs::permissions(dir / "old.png", c.mode);
    ExpectPicture({"-o", "old.png"}, "old.png", ReadPng, DefaultPicture());
    struct stat replaced {};
    ASSERT_EQ(stat((dir / "old.png").c_str(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, static_cast<mode_t>(c.mode));
    EXPECT_EQ(replaced.st_uid, c.owner);
    EXPECT_EQ(replaced.st_gid, c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedFile,
    ::testing::Values(ReplacedCase{"OwnFileReadableByAll", fs::perms(0644), geteuid(), getegid()},
                      ReplacedCase{"OwnFileForTheGroup", fs::perms(0660), geteuid(), getegid()},
                      ReplacedCase{"AnotherUsersFile", fs::perms(0604), 4321, 8765},
                      ReplacedCase{"AnotherUsersFileWithSetGroupId", fs::perms(02750), 4321, 8765}),
    [](const ::testing::TestParamInfo<ReplacedCase>& info) { return std::string(info.param.name); });

// Set-id bits survive only when set after the last write: a write by anyone but root clears them.
TEST_F(Renderer, OwnFileKeepsItsSetIdBits)
{
    RunSettings settings = AsOrdinaryUser(dir);
    OldFiles(dir);
    const uid_t user = settings.user.value_or(geteuid());
    ASSERT_EQ(chown((dir / "old.png").c_str(), user, settings.user.value_or(getegid())), 0);
    fs::permissions(dir / "old.png", fs::perms(06755));
    const RunResult run = Render({"-o", "old.png"}, settings);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadPng(dir / "old.png") == DefaultPicture());
    EXPECT_EQ(fs::status(dir / "old.png").permissions(), fs::perms(06755));
}

// An ACL as the kernel keeps it in system.posix_acl_access and _default: a version, then
// (tag, permissions, id) for the owner, one user, the group, the mask and the others.
std::string Acl(uint16_t ownerBits, uid_t user, uint16_t userBits, uint16_t groupBits, uint16_t maskBits, uint16_t otherBits)
{
    std::string acl;
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) acl += static_cast<char>(value >> (8 * i));
    };
    put(2, 4);
    const uint32_t none = 0xFFFFFFFF;
    for (auto [tag, bits, id] : {std::tuple{0x01u, ownerBits, none}, {0x02u, userBits, user}, {0x04u, groupBits, none},
                                 {0x10u, maskBits, none}, {0x20u, otherBits, none}}) {
        put(tag, 2), put(bits, 2), put(id, 4);
    }
    return acl;
}

// Returns the value of the file's extended attribute, or "" when it has none.
std::string Attribute(const fs::path& file, const char* name)
{
    std::string value(4096, '\0');
    const ssize_t size = getxattr(file.c_str(), name, value.data(), value.size());
    return size > 0 ? value.substr(0, static_cast<size_t>(size)) : "";
}

// Sets an extended attribute; skips the test where the file system keeps none.
#define SET_ATTRIBUTE_OR_SKIP(file, name, value)                                                         \
    if (setxattr((file).c_str(), name, (value).data(), (value).size(), 0) != 0) {                        \
        if (errno == ENOTSUP) GTEST_SKIP() << "the file system keeps no " << name;                       \
        FAIL() << name << ": " << std::strerror(errno);                                                  \
    }

// Sharing a file through an ACL must outlast writing it anew; so must the user's own attributes.
TEST_F(Renderer, ReplacedFileKeepsItsAclAndExtendedAttributes)
{
    OldFiles(dir);
    const std::string acl = Acl(6, kUser, 6, 4, 6, 4), note = "drawn for the report";
    SET_ATTRIBUTE_OR_SKIP(dir / "old.png", "system.posix_acl_access", acl);
    SET_ATTRIBUTE_OR_SKIP(dir / "old.png", "user.note", note);
    const fs::perms mode = fs::status(dir / "old.png").permissions();
    ExpectPicture({"-o", "old.png"}, "old.png", ReadPng, DefaultPicture());
    EXPECT_EQ(Attribute(dir / "old.png", "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(dir / "old.png", "user.note"), note);
    EXPECT_EQ(fs::status(dir / "old.png").permissions(), mode);
}

// A folder's default ACL says what its new files get, as it does for any other program.
TEST_F(Renderer, NewFileGetsTheFoldersDefaultAcl)
{
    fs::create_directory(dir / "shared");
    SET_ATTRIBUTE_OR_SKIP(dir / "shared", "system.posix_acl_default", Acl(7, kUser, 7, 5, 7, 5));
    WriteText(dir / "shared" / "by-another-program", "");
    ASSERT_EQ(Render({"-o", "shared/new.png"}).status, 0);
    const std::string inherited = Attribute(dir / "shared" / "by-another-program", "system.posix_acl_access");
    ASSERT_NE(inherited, "");
    EXPECT_EQ(Attribute(dir / "shared" / "new.png", "system.posix_acl_access"), inherited);
    EXPECT_EQ(fs::status(dir / "shared" / "new.png").permissions(),
              fs::status(dir / "shared" / "by-another-program").permissions());
}

// Folders nested deeper than the longest path the system takes (PATH_MAX), made and
// removed through descriptors, as no path reaches the deepest.
class DeepFolders {
public:
    explicit DeepFolders(const fs::path& top) : top_(top)
    {
        int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < kLevels && fd >= 0; ++level) {
            mkdirat(fd, kName.c_str(), 0777);
            const int next = openat(fd, kName.c_str(), O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = next;
            path_ /= kName;
        }
        deepest_ = fd;
    }
    ~DeepFolders()
    {
        if (deepest_ >= 0) close(deepest_);
        RunProgram("/bin/rm", {"-rf", kName}, RunIn(top_)); // rm walks any depth
    }
    // Returns the path of the deepest folder, relative to the top.
    const fs::path& Path() const { return path_; }
    // Returns the size of a file in the deepest folder, or -1 when there is none.
    long long SizeOf(const char* name) const
    {
        struct stat file {};
        return fstatat(deepest_, name, &file, 0) == 0 ? file.st_size : -1;
    }

private:
    static constexpr int kLevels = 30;
    inline static const std::string kName = std::string(200, 'd');
    fs::path top_, path_;
    int deepest_ = -1;
};

// The working folder has no path that the system takes; the outputs are still told apart and written.
TEST_F(Renderer, DeepWorkingFolderWritesBothFiles)
{
    const DeepFolders deep(dir);
    ASSERT_GT(deep.Path().string().size(), static_cast<size_t>(PATH_MAX));
    RunSettings settings;
    settings.directory = dir / deep.Path();
    const RunResult run = RunProgram(PATCHJOIN_RENDER, {"-o", "p.png", "--points", "p.csv"}, settings);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_GT(deep.SizeOf("p.png"), 0);
    EXPECT_GT(deep.SizeOf("p.csv"), 100000);
}

struct ChosenFormatCase {
    const char* name;
    Args args;
    const char* file; // where the picture is read from; "-": standard output
    Pixels (*read)(const fs::path& path);
};

class ChosenFormat : public Renderer, public ::testing::WithParamInterface<ChosenFormatCase> {};

// --format wins over the extension, and names the format of a file without one.
TEST_P(ChosenFormat, WritesThatFormatWhereverTheNamePoints)
{
    EXPECT_EQ(ExpectPicture(GetParam().args, GetParam().file, GetParam().read, DefaultPicture()).err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenFormat,
    ::testing::Values(ChosenFormatCase{"OutputAfterEquals", {"-o=p.bmp"}, "p.bmp", ReadBmp},
                      ChosenFormatCase{"FormatWinsOverTheExtension", {"-o", "p.png", "--format", "bmp"}, "p.png", ReadBmp},
                      ChosenFormatCase{"NameWithoutExtension", {"-o", "picture", "--format=png"}, "picture", ReadPng},
                      ChosenFormatCase{"FormatInCapitals", {"--format", "BMP", "-o", "p"}, "p", ReadBmp},
                      ChosenFormatCase{"StandardOutput", {"-o", "-", "--format", "png"}, "-", ReadPng},
                      ChosenFormatCase{"StandardOutputAfterEquals", {"-o=-", "--format=bmp"}, "-", ReadBmp},
                      ChosenFormatCase{"StandardOutputByName", {"-o", "/dev/stdout", "--format", "png"}, "-", ReadPng}),
    [](const ::testing::TestParamInfo<ChosenFormatCase>& info) { return std::string(info.param.name); });

TEST_F(Renderer, SvgOnStandardOutput)
{
    const RunResult run = Render({"--format", "svg", "-o", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("<?xml", 0), 0u);
    size_t polylines = 0;
    for (size_t at = 0; (at = run.out.find("<polyline ", at)) != std::string::npos; ++at) ++polylines;
    EXPECT_EQ(polylines, 84u);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Renderer, DeviceTakesThePictureInTheChosenFormat)
{
    const RunResult run = Render({"-o", "/dev/null", "--format", "bmp"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace
