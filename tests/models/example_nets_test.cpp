// The example nets: which folder holds them beside the program, which of its files the
// Examples submenu lists, and that choosing one loads it as opening its file does.
#include "view_program.h"

#include "Formats/ExampleNets.h"
#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Returns a new empty folder of the test's own (the caller removes it).
fs::path NewFolder(const std::string& what)
{
    // The clock's count keeps the name apart from other calls and earlier runs. create_directories
    // accepts a folder that is already there, so the folder is empty only because its name is new.
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = fs::temp_directory_path() / ("patchjoin-examples-" + what + "-" + std::to_string(tick));
    fs::create_directories(folder);
    return folder;
}

void Write(const fs::path& path, const std::string& bytes)
{
    // An ofstream makes no folders, and its failure to open would pass silently here, so the
    // parents come first.
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the caller goes on to read the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A net of 5 x 4 points unlike the design net.
std::string WaveText()
{
    TNet net(5, 4);
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) net.At(r, c) = {r * 40.0 - 80, c * 50.0 - 75, (r * c) % 3 * 20.5};
    // With 5 rows and 4 columns the points run from -80 to 80 and from -75 to 75, with heights of
    // 0, 20.5 or 41. For example, r = 2, c = 1 gives {0, -25, 41}, as 2 % 3 is taken before the
    // product with 20.5.
    return NetText(net);
}

std::vector<std::string> Names(const std::vector<TExampleNet>& nets)
{
    std::vector<std::string> names;
    for (const TExampleNet& net : nets) names.push_back(net.Name);
    return names;
}

TEST(ExampleNets, ListsTheNetFilesSortedByNameWithoutTheirExtension)
{
    const fs::path folder = NewFolder("list");
    Write(folder / "wave.cpt", WaveText());
    Write(folder / "Saddle.CPT", WaveText()); // the extension in any case; capitals sort first
    Write(folder / "bowl.cpt", "not a net, but listed: choosing it says why");
    Write(folder / "notes.txt", "");          // not a net file
    Write(folder / "continuity.ipynb", "{}"); // not a net file
    Write(folder / "wave.cpt.bak", "");       // the extension not last
    Write(folder / ".cpt", "");               // no name before the extension
    fs::create_directories(folder / "folder.cpt"); // a folder, not a file
    const std::vector<TExampleNet> nets = ExampleNets(folder.string());
    EXPECT_EQ(Names(nets), (std::vector<std::string>{"Saddle", "bowl", "wave"}));
    // Compares the files on disk, not the spelling of their paths, so it has to run while the
    // folder still exists.
    for (const TExampleNet& net : nets) EXPECT_TRUE(fs::equivalent(net.Path, folder / fs::path(net.Path).filename())) << net.Path;
    fs::remove_all(folder);
}

TEST(ExampleNets, NoneWithoutAFolder)
{
    const fs::path folder = NewFolder("none");
    EXPECT_TRUE(ExampleNets((folder / "missing").string()).empty()) << "a folder that is not there";
    EXPECT_TRUE(ExampleNets("").empty()) << "no folder found";
    // Has to come before the file is written below, while the folder still holds nothing.
    EXPECT_TRUE(ExampleNets(folder.string()).empty()) << "an empty folder";
    Write(folder / "file", "");
    EXPECT_TRUE(ExampleNets((folder / "file").string()).empty()) << "a file, not a folder";
    fs::remove_all(folder);
}

TEST(ExampleNets, TheFolderBesideTheProgram)
{
    const fs::path root = NewFolder("beside");
    const fs::path installed = root / "share" / "patchjoin" / "examples";
    struct Case {
        const char* what;
        std::vector<fs::path> folders; // made under root
        std::string program;           // the program's folder
        fs::path expected;             // "" for none
    } cases[] = {
        {"installed: bin/../share/patchjoin/examples", {installed}, (root / "bin").string(), installed},
        {"beside the program (Windows, the build tree, the page)", {root / "bin" / "examples"}, (root / "bin").string(),
         root / "bin" / "examples"},
        {"both: the installed one", {installed, root / "bin" / "examples"}, (root / "bin").string(), installed},
        {"neither", {}, (root / "bin").string(), ""},
        {"share/patchjoin without its examples", {root / "share" / "patchjoin"}, (root / "bin").string(), ""},
        {"no program folder known", {installed}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a bare root. Otherwise the installed folder made by the first case
        // would still be found in the "neither" case.
        fs::remove_all(root);
        fs::create_directories(root / "bin"); // the program's folder is there
        for (const fs::path& folder : c.folders) fs::create_directories(folder);
        const std::string found = ExamplesFolder(c.program);
        if (c.expected.empty()) EXPECT_EQ(found, "");
        else {
            // Stops here when nothing was found, since fs::equivalent throws for a path that does
            // not exist.
            ASSERT_NE(found, "");
            EXPECT_TRUE(fs::equivalent(found, c.expected)) << found;
            // A path through bin/.. would pass the check above, as it reaches the same folder, so
            // the spelling is checked on its own.
            EXPECT_EQ(found.find(".."), std::string::npos) << "named without ..: " << found;
        }
    }
    fs::remove_all(root);
}

// Returns the folder of a program installed under a new root whose examples folder holds
// wave.cpt (a net) and bad.cpt (no net).
std::string InstalledProgram()
{
    const fs::path root = NewFolder("menu");
    Write(root / "share" / "patchjoin" / "examples" / "wave.cpt", WaveText());
    Write(root / "share" / "patchjoin" / "examples" / "bad.cpt", "5 4\n1 2\n");
    fs::create_directories(root / "bin");
    return (root / "bin").string();
}

class ExamplesMenu : public ViewProgram {
protected:
    // The argument is evaluated before the base constructor runs, so the example files are on disk
    // before the program is built.
    ExamplesMenu() : ViewProgram(false, InstalledProgram()) {}
    // The program's folder is root/bin, so its parent is the whole tree made for the test. The
    // base class, and backend with it, is still alive in this body. A test that changed
    // programFolder would have another folder removed.
    ~ExamplesMenu() override { fs::remove_all(fs::path(backend.programFolder).parent_path()); }

    std::string ExamplePath(const std::string& file) const
    {
        // Turns root/bin/../share into root/share by text alone. The refusal test compares a
        // message built from this path exactly, so the spelling matters as well as the file.
        return (fs::path(backend.programFolder) / ".." / "share" / "patchjoin" / "examples" / file).lexically_normal().string();
    }
    // Chooses the item with this caption in the Examples submenu, as the user does.
    void ChooseExample(const std::string& caption)
    {
        Image().ContextPopup(10, 10);
        TPopupMenu& menu = G().Commands().Menu();
        TMenuPath path = menu.PathOf(kExamplesCaption);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(path.empty());
        const TMenuItem& examples = menu.ItemAt(path);
        for (size_t i = 0; i < examples.Items.size(); ++i)
            if (examples.Items[i].Caption == caption) {
                // A menu path is a list of indexes, one for each level, so the item's index is
                // added to the submenu's own path.
                path.push_back(static_cast<int>(i));
                // Returns at once, so the reference into the menu is not used after the choice and
                // the failure below is not reached.
                return menu.ChooseAt(path);
            }
        ADD_FAILURE() << "no example " << caption;
    }
    std::string LastReport() const
    {
        // Searches from the newest call back and cuts after the first ": ", so "report Patchjoin:
        // Floating point overflow." gives "Floating point overflow." and later colons stay in the
        // text.
        for (auto call = backend.calls.rbegin(); call != backend.calls.rend(); ++call)
            if (call->starts_with("report ")) return call->substr(call->find(": ") + 2);
        return "";
    }
};

TEST_F(ExamplesMenu, ListsTheInstalledExamplesAmongTheFiles)
{
    TPopupMenu& menu = G().Commands().Menu();
    const TMenuPath path = menu.PathOf(kExamplesCaption);
    // A path of one index means the submenu sits at the top level, which lets its index be
    // compared with that of Load net.
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path[0], menu.IndexOf(kLoadNetCaption) + 1) << "right after Load net";
    std::vector<std::string> captions;
    for (const TMenuItem& item : menu.ItemAt(path).Items) captions.push_back(item.Caption);
    // bad.cpt is listed although it holds no net; it is refused only when chosen.
    EXPECT_EQ(captions, (std::vector<std::string>{"bad", "wave"}));
}

TEST_F(ExamplesMenu, AnExampleLoadsAsOpeningItsFileDoes)
{
    ChooseExample("wave");
    const TNetReading reading = ReadNetFile(ExamplePath("wave.cpt"));
    ASSERT_TRUE(reading.Net);
    EXPECT_TRUE(G().Net() == *reading.Net);
    EXPECT_EQ(G().UndoCount(), 1u) << "one change Undo takes back";
    EXPECT_EQ(backend.repaints, 1) << "drawn once";
    // Kept from the first load, to compare with what Load net gives for the same file.
    const std::vector<std::string> edits = EditTexts();
    const std::vector<uint8_t> picture = PictureBytes();

    // Takes the example back, so that the second load starts from the earlier net and the undo
    // count of 1 below belongs to that load alone.
    G().Commands().Undo();
    // Stands for the user's pick of a file, so it is set before Load net is chosen.
    backend.fileToOpen = TChosenFile{ExamplePath("wave.cpt"), ExamplePath("wave.cpt"), std::nullopt};
    Choose(kLoadNetCaption);
    EXPECT_EQ(G().UndoCount(), 1u);
    EXPECT_EQ(EditTexts(), edits) << "fit to it as Load net fits";
    EXPECT_EQ(PictureBytes(), picture);
}

TEST_F(ExamplesMenu, ARefusedExampleSaysWhyAsAFileDoes)
{
    const std::vector<uint8_t> picture = PictureBytes();
    ChooseExample("bad");
    EXPECT_EQ(application.FaultCount(), 1);
    // The box ends the message with a full stop, which is added here to the refusal's own text.
    EXPECT_EQ(LastReport(), NetRefusal(ExamplePath("bad.cpt"), ReadNetFile(ExamplePath("bad.cpt"))) + ".");
    // A refused file leaves the net, the undo list and the picture as they were.
    EXPECT_TRUE(G().Net() == DesignNet());
    EXPECT_EQ(G().UndoCount(), 0u);
    EXPECT_EQ(PictureBytes(), picture);
}

TEST_F(ViewProgram, WithoutAnExamplesFolderTheSubmenuSaysSo)
{
    TPopupMenu& menu = G().Commands().Menu();
    TMenuPath path = menu.PathOf(kExamplesCaption);
    ASSERT_FALSE(path.empty());
    ASSERT_EQ(menu.ItemAt(path).Items.size(), 1u);
    EXPECT_EQ(menu.ItemAt(path).Items[0].Caption, kNoExamplesCaption);
    // Extends the path to the submenu's single item, which is there to be read and cannot be
    // chosen.
    path.push_back(0);
    EXPECT_FALSE(menu.Choosable(path));
}

} // namespace
