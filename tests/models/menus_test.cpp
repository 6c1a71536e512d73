// The popup menu's tree: what a choice does to the items (check items toggle, a radio item
// becomes its group's one checked item), which items cannot be chosen (separators, submenus,
// disabled items and the items of a disabled submenu), choosing inside a submenu by its path,
// and the handler run inside the form's Dispatch, not while the error box is open.
#include "recording_backend.h"

#include "platform/menus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Tests here build a MenuProgram whose constructor creates the form, fills the menu and opens it,
// so a choice can follow at once. A choice goes in through Choose or ChooseAt and is judged from
// two sides: the handlers append their captions to clicked, and Checked() reads the marks back by
// walking Paths(). The form is reached through the global MenuForm, which CreateForm sets, so with
// two programs alive it points to the later one's form.
class TMenuForm;
TMenuForm* MenuForm = nullptr;

// A form with one image to show the menu at.
class TMenuForm : public TForm {
public:
    TMenuForm() : TForm("MenuForm", "Menu") { Image = Add<TImage>("Image"); }
    TImage* Image;
};

// A menu with every kind of item, each handler writing down its caption:
//   0 Show net (check, N)      3 Surface >  0 Wireframe (radio 1, checked)   5 Lit from left (radio 2, checked)
//   1 Fit view (F)                          1 Shaded (radio 1)               6 Lit from right (radio 2)
//   2 ----                                  2 ----
//   4 Locked > (disabled)                   3 Curvature (radio 1, disabled)
//       0 Inside                            4 Mesh lines (check)
//   5 Undo (disabled, Ctrl+Z)
//   6 Fails (throws)
struct MenuProgram {
    // Declared before the application, which is given its address, so that it is destroyed after
    // it.
    RecordingBackend backend;
    TApplication application;
    TPopupMenu menu;
    // The handlers append here through a captured this, so a MenuProgram must stay where it was
    // built, neither copied nor moved.
    std::vector<std::string> clicked;

    MenuProgram()
    {
        application.SetBackend(&backend);
        application.CreateForm(MenuForm);
        // A function that makes handlers: note("Fit view") runs nothing, it returns the closure
        // that later records "Fit view". Keeping the bare pointer is enough because the captions
        // are string literals.
        const auto note = [this](const char* caption) { return [this, caption] { clicked.push_back(caption); }; };
        menu.Add(MenuCheckItem("Show net", note("Show net"), "N"));
        menu.Add(MenuCommand("Fit view", note("Fit view"), "F"));
        menu.Add(MenuSeparator());
        // Built as a plain vector so that single items can be altered by index before Submenu gets
        // them. An index here is the second number of the item's path, separator included: Mesh
        // lines is {3, 4}.
        std::vector<TMenuItem> surface = {
            MenuRadioItem("Wireframe", 1, note("Wireframe")), MenuRadioItem("Shaded", 1, note("Shaded")),
            MenuSeparator(),
            MenuRadioItem("Curvature", 1, note("Curvature")), MenuCheckItem("Mesh lines", note("Mesh lines")),
            MenuRadioItem("Lit from left", 2, note("Lit from left")), MenuRadioItem("Lit from right", 2, note("Lit from right")),
        };
        // One item of each radio group starts checked, index 0 for group 1 and index 5 for group
        // 2.
        surface[0].Checked = surface[5].Checked = true;
        surface[3].Enabled = false;
        menu.Add(Submenu("Surface", surface));
        TMenuItem locked = Submenu("Locked", {MenuCommand("Inside", note("Inside"))});
        // The submenu alone is disabled and Inside is left as made, so refusing {4, 0} shows that
        // the parent's state counts.
        locked.Enabled = false;
        menu.Add(locked);
        TMenuItem undo = MenuCommand("Undo", note("Undo"), "Ctrl+Z");
        undo.Enabled = false;
        menu.Add(undo);
        // Throws without noting its caption, so choosing it leaves clicked as it was.
        menu.Add(MenuCommand("Fails", [] { throw std::runtime_error("Floating point overflow"); }));
        menu.Popup(*MenuForm->Image, 10, 20);
    }

    // Returns the captions of the checked items, in the order of Paths().
    std::string Checked() const
    {
        std::string captions;
        // Paths() yields existing items, so At(path) is used without a null test. The comma goes
        // before each caption but the first, and Show net at {0} comes ahead of the items under
        // {3}.
        for (const TMenuPath& path : menu.Paths())
            if (menu.At(path)->Checked) captions += (captions.empty() ? "" : ", ") + menu.At(path)->Caption;
        return captions;
    }
};

// What Checked() gives for a new program, from {3, 0} and {3, 5}. A case that expects it says that
// the marks end as they began.
constexpr const char* kCheckedAtFirst = "Wireframe, Lit from left";

TEST(PopupMenuTree, AChoiceChangesTheChecksAsTheItemsKindSaysAndRunsItsHandler)
{
    struct Case {
        const char* reason;
        TMenuPath path;
        std::vector<std::string> clicked;
        const char* checked;
    };
    // An empty clicked list also means that the path is not choosable. For {3, 6}, Lit from right
    // takes the mark from {3, 5} in group 2 while Wireframe in group 1 keeps its own. The menu and
    // the Surface submenu both hold seven items, 0 to 6, so {7} and {3, 7} are the first indexes
    // past the end.
    const std::vector<Case> cases = {
        {"a command runs and checks nothing", {1}, {"Fit view"}, kCheckedAtFirst},
        {"a check item toggles on", {0}, {"Show net"}, "Show net, Wireframe, Lit from left"},
        {"a radio item in a submenu becomes its group's one", {3, 1}, {"Shaded"}, "Shaded, Lit from left"},
        {"the checked radio item stays checked", {3, 0}, {"Wireframe"}, kCheckedAtFirst},
        {"a second group among the same siblings is its own", {3, 6}, {"Lit from right"}, "Wireframe, Lit from right"},
        {"a check item beside radio items leaves them", {3, 4}, {"Mesh lines"}, "Wireframe, Mesh lines, Lit from left"},
        {"a separator is not chosen", {2}, {}, kCheckedAtFirst},
        {"a separator in a submenu is not chosen", {3, 2}, {}, kCheckedAtFirst},
        {"a submenu is opened, not chosen", {3}, {}, kCheckedAtFirst},
        {"a disabled radio item is not chosen", {3, 3}, {}, kCheckedAtFirst},
        {"an item of a disabled submenu is not chosen", {4, 0}, {}, kCheckedAtFirst},
        {"a disabled item is not chosen", {5}, {}, kCheckedAtFirst},
        {"past the end", {7}, {}, kCheckedAtFirst},
        {"past a submenu's end", {3, 7}, {}, kCheckedAtFirst},
        {"a negative index", {-1}, {}, kCheckedAtFirst},
        {"no path", {}, {}, kCheckedAtFirst},
        {"below an item without a submenu", {1, 0}, {}, kCheckedAtFirst},
    };
    for (const Case& c : cases) {
        // A new program for each row, so that marks left by one choice cannot reach the next.
        MenuProgram program;
        ASSERT_TRUE(program.menu.Showing());
        program.menu.ChooseAt(c.path);
        // Holds for refused choices and paths that lead nowhere too.
        EXPECT_FALSE(program.menu.Showing()) << c.reason << ": the menu closes";
        EXPECT_EQ(program.clicked, c.clicked) << c.reason;
        EXPECT_EQ(program.Checked(), c.checked) << c.reason;
        EXPECT_EQ(program.menu.Choosable(c.path), !c.clicked.empty()) << c.reason;
    }
}

TEST(PopupMenuTree, ChoosingAnItemOfTheMenuItselfByIndexIsChoosingItsPath)
{
    for (int index : {-1, 0, 1, 2, 3, 4, 5, 7}) { // all but the one that fails (below)
        // Both menus were opened by their own constructors, and the comparison reads only what
        // each program recorded itself.
        MenuProgram byIndex, byPath;
        byIndex.menu.Choose(index);
        byPath.menu.ChooseAt({index});
        EXPECT_EQ(byIndex.clicked, byPath.clicked) << index;
        EXPECT_EQ(byIndex.Checked(), byPath.Checked()) << index;
    }
}

TEST(PopupMenuTree, TheHandlerSeesTheNewCheckAndAFaultInItIsReportedOnce)
{
    MenuProgram program;
    std::vector<bool> seen;
    const TMenuPath mesh = program.menu.PathOf("Mesh lines");
    ASSERT_EQ(mesh, (TMenuPath{3, 4}));
    // Reading the mark from inside the handler is what proves the order: true on the first choice
    // means the toggle came before the call.
    program.menu.ItemAt(mesh).OnClick = [&] { seen.push_back(program.menu.At(mesh)->Checked); };
    for (int round = 0; round < 2; ++round) {
        // Opened again in each round because a choice closes the menu.
        program.menu.Popup(*MenuForm->Image, 0, 0);
        program.menu.ChooseAt(mesh);
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "on, then off again";
    program.menu.Popup(*MenuForm->Image, 0, 0);
    program.menu.Choose(program.menu.IndexOf("Fails"));
    // The exception does not reach the caller of Choose; the application counts it and the backend
    // gets the text with a prefix and a full stop.
    EXPECT_EQ(program.application.FaultCount(), 1);
    EXPECT_EQ(program.backend.calls.back(), "report Patchjoin: Floating point overflow.");
}

TEST(PopupMenuTree, NothingIsChosenNorCheckedWhileTheErrorBoxIsOpen)
{
    MenuProgram program;
    // With this off, Choose returns while the box is still open, and the box lasts until
    // ErrorBoxClosed is called below.
    program.backend.boxWaits = false;
    program.menu.Choose(program.menu.IndexOf("Fails"));
    ASSERT_TRUE(program.application.ErrorBoxOpen());
    // Paths that the table above shows to be choosable, so the open box is what stops them.
    for (const TMenuPath& path : {TMenuPath{0}, TMenuPath{1}, TMenuPath{3, 1}, TMenuPath{3, 4}}) {
        program.menu.Popup(*MenuForm->Image, 0, 0);
        program.menu.ChooseAt(path);
        EXPECT_FALSE(program.menu.Showing());
    }
    EXPECT_TRUE(program.clicked.empty());
    EXPECT_EQ(program.Checked(), kCheckedAtFirst);
    program.application.ErrorBoxClosed();
    // The menu was not opened again after the last refusal, so ChooseAt works without a showing
    // menu.
    program.menu.ChooseAt({3, 1});
    EXPECT_EQ(program.clicked, std::vector<std::string>{"Shaded"}) << "once the box is closed, the choice is taken";
}

TEST(PopupMenuTree, TheProgramChecksARadioItemAndFindsItemsByCaptionAndPath)
{
    MenuProgram program;
    TPopupMenu& menu = program.menu;
    // CheckRadio passes over the disabled state that stops a user's choice, and still clears
    // Wireframe, the mark of the same group.
    menu.CheckRadio(menu.PathOf("Curvature"));
    EXPECT_EQ(program.Checked(), "Curvature, Lit from left") << "a disabled radio item may show as the one that holds";
    menu.CheckRadio(menu.PathOf("Show net"));
    EXPECT_EQ(program.Checked(), "Curvature, Lit from left") << "not a radio item: nothing";
    EXPECT_TRUE(program.clicked.empty()) << "checking runs no handler";

    EXPECT_EQ(menu.PathOf("Inside"), (TMenuPath{4, 0}));
    EXPECT_EQ(menu.PathOf("Nothing"), TMenuPath{});
    EXPECT_EQ(menu.IndexOf("Inside"), -1) << "IndexOf looks at the menu itself only";
    // A bad path gives null from At but an exception from ItemAt, which returns a reference to the
    // menu's own item and so has nothing to return.
    EXPECT_EQ(menu.At({9}), nullptr);
    EXPECT_THROW(menu.ItemAt({3, 9}), std::out_of_range);
    EXPECT_EQ(&menu.ItemAt({3, 1}), &menu.Items()[3].Items[1]);
    const std::vector<TMenuPath> paths = menu.Paths();
    const std::vector<TMenuPath> expected = {{0}, {1}, {2}, {3}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6},
                                             {4}, {4, 0}, {5}, {6}};
    EXPECT_EQ(paths, expected) << "each submenu's items right after it";
    EXPECT_EQ(menu.At({5})->KeyText, "Ctrl+Z");
}

} // namespace
