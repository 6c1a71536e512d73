// OutputFile in this process: what a folder holds after the files of a run are
// written, finished and moved into place, or given up.
#include "output_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// What a folder holds: each file's name and content.
using Contents = std::map<std::string, std::string>;

// Gives each test a folder of its own under the system's temporary folder and removes it with all
// it holds afterwards.
class OutputFiles : public ::testing::Test {
protected:
    OutputFiles()
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        dir = fs::temp_directory_path() / ("patchjoin-output-test-" + std::to_string(now));
        fs::create_directory(dir);
    }
    ~OutputFiles() override
    {
        // With an error code remove_all reports a failure there instead of throwing, and an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Binary mode keeps line ends as given. The stream is a temporary, so the file is closed and
    // complete when Put returns.
    void Put(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; }

    Contents Held() const
    {
        // Temporary files are listed under their own names too, so comparing two results shows any
        // leftover. A subfolder counts as an entry with empty content and is not searched.
        Contents held;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            held[entry.path().filename().string()] = text.str();
        }
        return held;
    }

    // Returns the file opened under name in the folder, its text written; fails the test if it cannot be.
    std::unique_ptr<OutputFile> Written(const std::string& name, const std::string& text)
    {
        std::string error;
        std::unique_ptr<OutputFile> file = OutputFile::Open((dir / name).string(), error);
        EXPECT_TRUE(file) << error;
        // fputs returns a negative number on failure, and Wrote is told whether the text went out.
        // The check above is an EXPECT because ASSERT cannot be used in a function that returns a
        // value; hence the test for null here and in the callers.
        if (file) file->Wrote(std::fputs(text.c_str(), file->Stream()) >= 0);
        return file;
    }

    fs::path dir;
};

TEST_F(OutputFiles, NewFilesAppearOnlyWhenCommitted)
{
    const auto picture = Written("p.png", "picture"), points = Written("p.csv", "points");
    ASSERT_TRUE(picture && points);
    EXPECT_EQ(picture->Finish(), "");
    EXPECT_EQ(points->Finish(), "");
    // Finish alone must not make the final names appear; the content is still held under other
    // names until CommitAll.
    EXPECT_EQ(Held().count("p.png") + Held().count("p.csv"), 0u) << "visible before the commit";
    EXPECT_EQ(OutputFile::CommitAll({points.get(), picture.get()}), "");
    EXPECT_EQ(Held(), (Contents{{"p.png", "picture"}, {"p.csv", "points"}}));
}

// On Windows a rename does not replace an existing file by itself.
TEST_F(OutputFiles, ExistingFilesAreReplacedWhole)
{
    // The old text is longer than the new one, so writing over it in place would leave its tail
    // behind the new content.
    Put("p.png", "the old picture, longer than the new one");
    Put("p.csv", "the old points");
    const auto picture = Written("p.png", "picture"), points = Written("p.csv", "points");
    ASSERT_TRUE(picture && points);
    EXPECT_EQ(points->Finish(), "");
    EXPECT_EQ(picture->Finish(), "");
    EXPECT_EQ(OutputFile::CommitAll({points.get(), picture.get()}), "");
    EXPECT_EQ(Held(), (Contents{{"p.png", "picture"}, {"p.csv", "points"}}));
}

TEST_F(OutputFiles, GivenUpFilesLeaveTheFolderAsItWas)
{
    Put("p.png", "the old picture");
    const Contents before = Held();
    {
        // One file is finished and the other is not, and neither is committed. Both are destroyed
        // at the end of this block, which must remove their temporary files and leave the old
        // picture untouched.
        const auto picture = Written("p.png", "picture"), points = Written("p.csv", "points");
        ASSERT_TRUE(picture && points);
        EXPECT_EQ(picture->Finish(), "");
        EXPECT_NE(Held(), before) << "no temporary file while writing";
    }
    EXPECT_EQ(Held(), before);
}

TEST_F(OutputFiles, FolderIsNoFile)
{
    fs::create_directory(dir / "folder");
    std::string error;
    EXPECT_FALSE(OutputFile::Open((dir / "folder").string(), error));
    EXPECT_NE(error.find("cannot write '"), std::string::npos) << error;
    // The refused Open must leave no temporary file beside the folder.
    EXPECT_EQ(Held(), (Contents{{"folder", ""}}));
}

TEST_F(OutputFiles, SameFileByOtherNames)
{
    // p.png exists and new.csv does not, so both kinds are covered: names that differ only by a
    // "." step must match even when there is no file to look up.
    Put("p.png", "");
    EXPECT_TRUE(SameFile((dir / "p.png").string(), (dir / "." / "p.png").string()));
    EXPECT_TRUE(SameFile((dir / "new.csv").string(), (dir / "." / "new.csv").string()));
    EXPECT_TRUE(SameFile("-", "-"));
    EXPECT_FALSE(SameFile((dir / "p.png").string(), (dir / "new.csv").string()));
}

} // namespace
