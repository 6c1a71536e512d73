// The commands of the README's renderer section, run by the shell as a newcomer
// would run them from the source folder after building.
#include "render_fixture.h"

#include <sstream>

namespace fs = std::filesystem;

namespace {

// Returns the indented command lines of the README section with this title, comments removed.
std::vector<std::string> CommandsOfSection(const std::string& readme, const std::string& title)
{
    std::vector<std::string> commands;
    std::istringstream in(readme);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) inside = line == "## " + title;
        if (!inside || line.rfind("    ", 0) != 0) continue;
        line = line.substr(0, line.find('#'));
        line.erase(line.find_last_not_of(' ') + 1);
        commands.push_back(line.substr(line.find_first_not_of(' ')));
    }
    return commands;
}

// Returns the blank-separated words of a command (the README's commands need no quoting).
std::vector<std::string> WordsOf(const std::string& command)
{
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Returns the files that the command's -o, --points, --obj (with its .mtl), --stl and ">" name (default: patchjoin.png when it draws).
std::vector<std::string> FilesWrittenBy(const std::vector<std::string>& words)
{
    std::vector<std::string> files;
    bool draws = true, namesPicture = false;
    for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "--seam" || words[i] == "--help") draws = false;
        namesPicture |= words[i] == "-o";
        const bool namesFile = words[i] == "-o" || words[i] == "--points" || words[i] == ">" || words[i] == "--obj" ||
                               words[i] == "--stl";
        if (namesFile && i + 1 < words.size() && words[i + 1] != "-") files.push_back(words[i + 1]);
        if (words[i] == "--obj" && i + 1 < words.size()) files.push_back(fs::path(words[i + 1]).replace_extension(".mtl").string());
    }
    if (draws && !namesPicture) files.push_back("patchjoin.png");
    return draws ? files : std::vector<std::string>{};
}

// "build/" in the README is the build folder, seen from the source folder: here a link to it, and
// "examples/" a link to the example nets.
// Runs in dir every command of the README section with this title (at least atLeast of them),
// expecting each to end well, silently, and to write the files it names.
void RunsEveryCommandOf(const fs::path& dir, const std::string& title, size_t atLeast)
{
    const std::vector<std::string> commands = CommandsOfSection(ReadFile(fs::path(PATCHJOIN_SOURCE_DIR) / "README.md"), title);
    ASSERT_GE(commands.size(), atLeast);
    fs::create_directory_symlink(PATCHJOIN_BUILD_DIR, dir / "build");
    fs::create_directory_symlink(fs::path(PATCHJOIN_SOURCE_DIR) / "examples", dir / "examples");
    for (const std::string& command : commands) {
        const std::vector<std::string> words = WordsOf(command);
        ASSERT_EQ(words[0], "build/patchjoin-render") << command;
        const RunResult run = RunProgram("/bin/sh", {"-c", command}, RunIn(dir));
        EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
        EXPECT_EQ(run.err, "") << command;
        for (const std::string& file : FilesWrittenBy(words))
            EXPECT_TRUE(fs::is_regular_file(dir / file)) << command << " wrote no " << file;
    }
}

TEST_F(Renderer, EveryCommandOfTheReadmeSectionRuns)
{
    RunsEveryCommandOf(dir, "The headless renderer", 4);
}

TEST_F(Renderer, EveryCommandOfSeeingSmoothnessRuns)
{
    RunsEveryCommandOf(dir, "Seeing smoothness", 7);
}

// The section's pictures are the renderer's, byte for byte: docs/shade-MODE.png is what its
// command writes (and docs/shade-fold-zebra.png the fold's).
TEST_F(Renderer, TheSurfacePicturesOfTheReadmeAreTheRenderers)
{
    const fs::path docs = fs::path(PATCHJOIN_SOURCE_DIR) / "docs";
    for (const char* mode : {"hidden", "shaded", "zebra", "isophotes", "gauss", "mean", "maxcurv"}) {
        ASSERT_EQ(Render({"--shade", mode, "-o", "m.png"}).status, 0) << mode;
        EXPECT_TRUE(ReadFile(dir / "m.png") == ReadFile(docs / ("shade-" + std::string(mode) + ".png"))) << mode;
    }
    ASSERT_EQ(Render({"--shade", "zebra", "--stripes", "32", "--isolines", "--net",
                      (fs::path(PATCHJOIN_SOURCE_DIR) / "examples" / "fold.cpt").string(), "--x1=-10", "--x2=10",
                      "--y1=-8", "--alfa", "60", "--beta", "50", "-o", "fold.png"})
                  .status,
              0);
    EXPECT_TRUE(ReadFile(dir / "fold.png") == ReadFile(docs / "shade-fold-zebra.png"));
}

} // namespace
