// TOutputFile in this process: what a folder holds after the files of a run are
// written, finished and moved into place, or given up.
#include "Outputs/OutputFile.h"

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
    std::unique_ptr<TOutputFile> Written(const std::string& name, const std::string& text)
    {
        std::string error;
        std::unique_ptr<TOutputFile> file = TOutputFile::Open((dir / name).string(), error);
        EXPECT_TRUE(file) << error;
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
    EXPECT_EQ(Held().count("p.png") + Held().count("p.csv"), 0u) << "visible before the commit";
    EXPECT_EQ(TOutputFile::CommitAll({points.get(), picture.get()}), "");
    EXPECT_EQ(Held(), (Contents{{"p.png", "picture"}, {"p.csv", "points"}}));
}

// On Windows a rename does not replace an existing file by itself.
TEST_F(OutputFiles, ExistingFilesAreReplacedWhole)
{
    Put("p.png", "the old picture, longer than the new one");
    Put("p.csv", "the old points");
    const auto picture = Written("p.png", "picture"), points = Written("p.csv", "points");
    ASSERT_TRUE(picture && points);
    EXPECT_EQ(points->Finish(), "");
    EXPECT_EQ(picture->Finish(), "");
    EXPECT_EQ(TOutputFile::CommitAll({points.get(), picture.get()}), "");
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
    EXPECT_FALSE(TOutputFile::Open((dir / "folder").string(), error));
    EXPECT_NE(error.find("cannot write '"), std::string::npos) << error;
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

// Names are UTF-8 on every system; Windows' narrow functions would read them in the ANSI code
// page and write a file of another name. The folder is listed and read through char8_t paths,
// which every system takes as UTF-8, independently of the program's conversion.
class NonAsciiNames : public OutputFiles, public ::testing::WithParamInterface<const char*> {
protected:
    static fs::path U8(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

    // The folder written to, itself of a non-ASCII name.
    fs::path Folder() const { return dir / U8("dossier \xc3\xa9"); }

    std::map<std::string, std::string> HeldByU8() const
    {
        std::map<std::string, std::string> held;
        for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const std::u8string name = entry.path().filename().u8string();
            held[std::string(name.begin(), name.end())] = text.str();
        }
        return held;
    }
};

TEST_P(NonAsciiNames, AreWrittenAndReplacedUnderTheirOwnName)
{
    const std::string name = GetParam();
    fs::create_directory(Folder());
    const std::string folder = std::string(reinterpret_cast<const char*>(Folder().u8string().c_str())) + "/";
    for (const char* text : {"first", "second, replacing the first"}) {
        std::string error;
        const std::unique_ptr<TOutputFile> file = TOutputFile::Open(folder + name, error);
        ASSERT_TRUE(file) << error;
        file->Wrote(std::fputs(text, file->Stream()) >= 0);
        ASSERT_EQ(file->Finish(), "");
        ASSERT_EQ(TOutputFile::CommitAll({file.get()}), "");
        EXPECT_EQ(HeldByU8(), (Contents{{name, text}}));
    }
    EXPECT_TRUE(SameFile(folder + name, folder + "./" + name));
    EXPECT_FALSE(SameFile(folder + name, folder + "x" + name));
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiNames,
                         ::testing::Values("\xc3\xa9t\xc3\xa9 \xe2\x82\xac.cpt",       // Latin-1 and beyond it
                                           "\xe7\xb6\xb2.png",                         // a CJK character
                                           "\xf0\x9f\x98\x80 net.bmp"));              // beyond the BMP: a surrogate pair
