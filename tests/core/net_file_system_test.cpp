// Net files on disk: ReadNetFile refuses what is no readable regular file without opening devices
// or waiting on pipes, and WriteNetFile writes what ReadNetFile reads back.
#include "Formats/NetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Returns the path of a UTF-8 name (wide on Windows).
fs::path PathOf(const std::string& utf8)
{
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// Returns the UTF-8 name of path.
std::string NameOf(const fs::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(reinterpret_cast<const char*>(name.data()), name.size());
}

// A net of 4 x 4 points for files to hold.
TNet SmallNet()
{
    TNet net(4, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) net.At(r, c) = {100.0 * r, -7.25 * c, 0.1 * r * c};
    return net;
}

// A folder of the test's own, removed afterwards.
class NetFiles : public ::testing::Test {
protected:
    NetFiles()
    {
        // Named after the test, as tests may run side by side.
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("net files ") + test.test_suite_name() + "." + test.name();
        std::replace(name.begin(), name.end(), '/', '.');
        dir = fs::temp_directory_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~NetFiles() override
    {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::all, ignored);
        fs::remove_all(dir, ignored);
    }

public:
    // Writes content to the file called name (UTF-8) in dir; returns its UTF-8 path.
    std::string Put(const std::string& name, const std::string& content)
    {
        std::ofstream(dir / PathOf(name), std::ios::binary) << content;
        return NameOf(dir / PathOf(name));
    }

protected:
    fs::path dir;
};

TEST_F(NetFiles, WrittenNetReadsBackBitForBit)
{
    const std::string path = NameOf(dir / "net.cpt");
    ASSERT_EQ(WriteNetFile(SmallNet(), path), "");
    const TNetReading reading = ReadNetFile(path);
    ASSERT_TRUE(reading.Net) << reading.Problem;
    EXPECT_EQ(*reading.Net, SmallNet());
    std::ifstream file(dir / "net.cpt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), NetText(SmallNet()));
}

TEST_F(NetFiles, NamesInUtf8AreRead)
{
    fs::create_directory(dir / PathOf("n\xC3\xA4tze"));
    const std::string path = Put("n\xC3\xA4tze/\xE2\x82\xAC n\xC3\xA4tz \xE6\xBC\xA2.cpt", NetText(SmallNet()));
    const TNetReading reading = ReadNetFile(path);
    ASSERT_TRUE(reading.Net) << reading.Problem;
    EXPECT_EQ(*reading.Net, SmallNet());
}

TEST_F(NetFiles, WriteIntoAMissingFolderFailsAndCreatesNothing)
{
    const std::string path = NameOf(dir / "missing" / "net.cpt");
    const std::string error = WriteNetFile(SmallNet(), path);
    EXPECT_EQ(error.rfind("cannot write '" + path + "': ", 0), 0u) << error;
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

struct ReadCase {
    const char* name;
    std::string (*make)(NetFiles& files, const fs::path& dir);
    const char* problem;
    int line = 0;
};

class NetFileRefusals : public NetFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(NetFileRefusals, SayWhyAndChangeNothing)
{
    const std::string path = GetParam().make(*this, dir);
    const TNetReading reading = ReadNetFile(path);
    EXPECT_FALSE(reading.Net);
    EXPECT_EQ(reading.Problem, GetParam().problem);
    EXPECT_EQ(reading.Line, GetParam().line);
}

std::string Folder(NetFiles&, const fs::path& dir)
{
    fs::create_directory(dir / "sub.cpt");
    return NameOf(dir / "sub.cpt");
}

std::string Missing(NetFiles&, const fs::path& dir) { return NameOf(dir / "none.cpt"); }

std::string Huge(NetFiles& files, const fs::path&)
{
    return files.Put("huge.cpt", "#" + std::string(kMaxNetFileSize, ' ') + "\n");
}

std::string Ragged(NetFiles& files, const fs::path&)
{
    return files.Put("ragged.cpt", "0,0,0; 1,1,1; 2,2,2; 3,3,3\r\n0,0,0; 1,1,1; 2,2,2\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, NetFileRefusals,
                         ::testing::Values(ReadCase{"Folder", Folder, "is a folder"},
                                           ReadCase{"Missing", Missing, "cannot read: No such file or directory"},
                                           ReadCase{"LargerThanOneMebibyte", Huge, "the file is larger than 1 MiB"},
                                           ReadCase{"Ragged", Ragged, "row 2 has 3 points, row 1 has 4", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetFiles, StreamIsReadToItsEnd)
{
    const std::string path = Put("net.cpt", NetText(SmallNet()));
#ifdef _WIN32
    std::FILE* stream = _wfopen(PathOf(path).c_str(), L"rb"); // a UTF-8 name: Windows' narrow fopen reads it as ANSI
#else
    std::FILE* stream = std::fopen(path.c_str(), "rb");
#endif
    ASSERT_NE(stream, nullptr);
    const TNetReading reading = ReadNetStream(stream);
    std::fclose(stream);
    EXPECT_EQ(reading.Net, SmallNet());
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// Pipes and devices are refused before they are opened: opening a FIFO without a writer would
// wait, and reading /dev/zero would never end.
TEST_F(NetFiles, PipesAndDevicesAreRefusedWithoutWaiting)
{
    const fs::path fifo = dir / "pipe.cpt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo.string(), std::string("/dev/zero"), std::string("/dev/null")})
        EXPECT_EQ(ReadNetFile(path).Problem, "is not a regular file") << path;
}

TEST_F(NetFiles, SymbolicLinkToANetIsRead)
{
    const std::string path = Put("net.cpt", NetText(SmallNet()));
    fs::create_symlink(path, dir / "link.cpt");
    EXPECT_EQ(ReadNetFile((dir / "link.cpt").string()).Net, SmallNet());
}

// Returns the problem with reading path as a user without rights to it: as user 4321 in a child
// process when the test runs as root (whose powers read anything), else as the test.
std::string ProblemOfOrdinaryUser(const std::string& path)
{
    if (geteuid() != 0) return ReadNetFile(path).Problem;
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string problem = setgid(4321) == 0 && setuid(4321) == 0 ? ReadNetFile(path).Problem : "no user";
        const ssize_t written = write(channel[1], problem.data(), problem.size());
        _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
    }
    close(channel[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return problem;
}

TEST_F(NetFiles, UnreadableFileSaysWhyAndKeepsItsMode)
{
    const std::string path = Put("secret.cpt", NetText(SmallNet()));
    fs::permissions(dir, fs::perms::all);
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(ProblemOfOrdinaryUser(path), "cannot read: Permission denied");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::none);
}
#endif

} // namespace
