// The entry points of the user's input, called plainly as a backend calls them: each reports a
// fault of the handler it runs itself, and while the error box is open each takes no input,
// while the window system's reports of its own state (size, place, focus, a let-go arrow) and
// the forms' showing still come through.
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One control of each kind that takes input; every handler writes down that it ran and faults
// when told to.
class TInputForm : public TForm {
public:
    TInputForm() : TForm("InputForm", "Input")
    {
        Button = Add<TButton>("Button", "Go");
        Edit = Add<TEdit>("Edit", "1");
        // The value starts at 30 and one arrow step moves it by 5, so the tests expect 35 after Up
        // and 25 after Down.
        Spin = Add<TSpinEdit>("Spin", 5, 1, 89, 30);
        Button->SetTabOrder(0);
        Edit->SetTabOrder(1);
        Spin->SetTabOrder(2);
        // The handlers are set last, after the controls have their texts and tab orders, so
        // nothing done while building the form can reach them.
        Button->OnClick = [this](TControl*) { Ran("click"); };
        Edit->OnChange = [this](TControl*) { Ran("edit " + Edit->Text()); };
        Edit->OnExit = [this](TControl*) { Ran("exit"); };
        Spin->OnChange = [this](TControl*) { Ran("spin " + Spin->Text()); };
    }
    // Writes the entry before it throws, so a faulting handler still leaves proof that it ran, and
    // a test can check the entry and the report together.
    void Ran(const std::string& what)
    {
        ran.push_back(what);
        if (faulting) throw std::runtime_error("Floating point overflow");
    }
    TButton* Button;
    TEdit* Edit;
    TSpinEdit* Spin;
    std::vector<std::string> ran;
    bool faulting = false;
};

// A backend that also writes down each edit field's text as the peer shows it.
class FieldBackend : public RecordingBackend {
public:
    std::vector<std::string> shownTexts;
    // Only plain edits get a recording peer; spin edits are made by another factory function, so
    // their texts don't appear in shownTexts.
    std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer&) override { return std::make_unique<FieldPeer>(edit, *this); }

private:
    // Each Sync appends the edit's current text to the backend's list. The peer holds references,
    // so the edit and the backend must both outlive its last Sync.
    class FieldPeer : public TPeer {
    public:
        FieldPeer(TEdit& edit, FieldBackend& backend) : edit_(edit), backend_(backend) {}
        void Sync() override { backend_.shownTexts.push_back(edit_.Text()); }

    private:
        TEdit& edit_;
        FieldBackend& backend_;
    };
};

class InputEntry : public ::testing::Test {
protected:
    // Besides the framework's own call, the looping tests call this once per case to get a newly
    // built form, with the edit back at "1" and the spin edit at 30. The calls are cleared last,
    // so what creating the form recorded is not counted.
    void SetUp() override
    {
        application.SetBackend(&backend);
        application.CreateForm(form);
        backend.calls.clear();
    }
    // Opens an error box that stays open, as the page's does, by a fault of a handler.
    void OpenBox()
    {
        // With this off, the report returns while the box is still open, until the test calls
        // ErrorBoxClosed. It stays off for later reports on the same backend.
        backend.boxWaits = false;
        form->Dispatch([] { throw std::runtime_error("Floating point division by zero"); });
        // A failed assertion here leaves only this helper; the calling test would carry on.
        ASSERT_TRUE(application.ErrorBoxOpen());
        // Drops the report that opened the box, so Reports() and the call lists count only what
        // comes afterwards.
        backend.calls.clear();
        form->ran.clear();
    }
    int Reports() const
    {
        int count = 0;
        // Finding "report" at position 0 is a prefix test, and its true or false adds 1 or 0 to
        // the count.
        for (const std::string& call : backend.calls) count += call.rfind("report", 0) == 0;
        return count;
    }

    // Declared before the application, which is given a pointer to it, so it is destroyed after
    // the application.
    FieldBackend backend;
    TApplication application;
    TInputForm* form = nullptr;
};

// An entry point as a backend calls it, and what its handler writes down.
struct EntryCase {
    const char* name;
    // Takes the form as an argument instead of capturing it, because each case runs on a form made
    // after the list.
    std::function<void(TInputForm&)> enter;
    std::vector<std::string> ran;
};

std::vector<EntryCase> EntryCases()
{
    // Captured by value below, since the lambda is called after this function has returned.
    TKeyPress up;
    up.key = TKey::Up;
    // The two key cases expect true whenever they run: with a faulting handler, with the box open
    // and after its OK. The Tab case first moves the focus by itself and clears what that wrote,
    // so only the exit caused by Tab counts.
    return {
        {"a click", [](TInputForm& f) { f.Button->UserClick(); }, {"click"}},
        {"an edit's new text", [](TInputForm& f) { f.Edit->UserEdit("2"); }, {"edit 2"}},
        {"a spin edit's new text", [](TInputForm& f) { f.Spin->UserEdit("40"); }, {"spin 40"}},
        {"the Up key", [up](TInputForm& f) { EXPECT_TRUE(f.Spin->KeyPressed(up)); }, {"spin 35"}},
        {"the Down key", [](TInputForm& f) { EXPECT_TRUE(f.Spin->KeyDown(TKey::Down)); }, {"spin 25"}},
        {"an arrow pressed", [](TInputForm& f) { f.Spin->PressArrow(-1); }, {"spin 25"}},
        {"Tab from the edit", [](TInputForm& f) { f.Edit->SetFocus(); f.ran.clear(); f.TabPressed(*f.Edit, true); }, {"exit"}},
    };
}

TEST_F(InputEntry, EachEntryPointReportsAFaultOfItsHandlerItself)
{
    for (const auto& c : EntryCases()) {
        SetUp();
        form->ran.clear();
        // Set after SetUp, because the flag belongs to the form and each round has another one.
        form->faulting = true;
        EXPECT_NO_THROW(c.enter(*form)) << c.name;
        // The entry must be there although the handler threw; without this check an entry point
        // that never ran its handler could pass for one that caught the fault.
        EXPECT_EQ(form->ran, c.ran) << c.name;
        EXPECT_EQ(Reports(), 1) << c.name;
        EXPECT_EQ(backend.calls.back(), "report Patchjoin: Floating point overflow.") << c.name;
    }
}

TEST_F(InputEntry, WhileTheErrorBoxIsOpenNoEntryPointTakesInputAndAfterItsOKEachDoes)
{
    for (const auto& c : EntryCases()) {
        SetUp();
        OpenBox();
        // Taken once the box is open, so the later comparisons show what the entry point alone
        // changed.
        const std::string text = form->Edit->Text(), value = form->Spin->Text();
        const TControl* focused = form->ActiveControl();
        c.enter(*form);
        EXPECT_EQ(form->ran, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(form->Edit->Text(), text) << c.name;
        EXPECT_EQ(form->Spin->Text(), value) << c.name;
        EXPECT_EQ(form->Spin->HeldArrow(), 0) << c.name;
        EXPECT_EQ(Reports(), 0) << c.name;
        // The Tab case calls SetFocus itself before pressing Tab, so its active control may differ
        // and is not compared.
        if (std::string(c.name) != "Tab from the edit") {
            EXPECT_EQ(form->ActiveControl(), focused) << c.name;
        }
        application.ErrorBoxClosed();
        form->ran.clear();
        // The same input is repeated on the same form, which also proves that the refusal left
        // nothing behind: had the refused Up stepped to 35, this one would write "spin 40" instead
        // of "spin 35".
        c.enter(*form);
        EXPECT_EQ(form->ran, c.ran) << c.name << ", after OK";
    }
}

TEST_F(InputEntry, WhileTheErrorBoxIsOpenKeysAreDroppedWithoutABeepAndClosingIsRefused)
{
    TKeyPress letter;
    letter.text = U"x";
    OpenBox();
    // True means the key is used up. The same letter gives true again after OK, so only the beep
    // in the calls tells a refused key from a dropped one.
    EXPECT_TRUE(form->Spin->KeyPressed(letter)) << "dropped";
    EXPECT_FALSE(form->Spin->KeyTyped(U'7')) << "not taken by the field";
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(backend.calls, std::vector<std::string>{}) << "no beep, no terminate, no hide";
    application.ErrorBoxClosed();
    EXPECT_TRUE(form->Spin->KeyPressed(letter)) << "refused";
    // Compares the whole list, so it also shows that the key dropped earlier did not beep later.
    EXPECT_EQ(backend.calls, std::vector<std::string>{"beep"});
}

TEST_F(InputEntry, ATextRefusedWhileTheBoxIsOpenIsShownAgainAsTheEditKeepsIt)
{
    OpenBox();
    // Forgets the texts shown while the form was built, so the one entry expected below comes from
    // the refused edit.
    backend.shownTexts.clear();
    form->Edit->UserEdit("12");
    EXPECT_EQ(form->Edit->Text(), "1");
    EXPECT_EQ(backend.shownTexts, std::vector<std::string>{"1"}) << "the field put back";
}

TEST_F(InputEntry, WhileTheErrorBoxIsOpenTheWindowSystemsReportsAndTheFormsShowingComeThrough)
{
    // Pressed before the box opens, since a press is not taken afterwards and there would be no
    // held arrow to let go.
    form->Spin->PressArrow(1);
    ASSERT_EQ(form->Spin->HeldArrow(), 1);
    OpenBox();
    form->ClientResized(300, 200);
    form->Moved(10, 20);
    form->Spin->ReleaseArrow();
    form->Edit->FocusReceived();
    form->SetVisible(false);
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->Left(), 10);
    EXPECT_EQ(form->Spin->HeldArrow(), 0) << "an arrow let go is never held on";
    EXPECT_EQ(form->ActiveControl(), form->Edit);
    // Only the hiding reaches the backend; the new size, place and focus are stored in the form
    // without being sent back to the window system that reported them.
    EXPECT_EQ(backend.calls, std::vector<std::string>{"hide InputForm"});
}

TEST_F(InputEntry, TheRepeatOfAHeldArrowReportsItsFaultAndPausesWhileTheBoxIsOpen)
{
    // The press itself makes the first step, from 30 to 35; RepeatArrow makes the later ones.
    form->Spin->PressArrow(1);
    ASSERT_EQ(form->Spin->Text(), "35");
    OpenBox();
    form->Spin->RepeatArrow();
    EXPECT_EQ(form->Spin->Text(), "35") << "no step while the box is open";
    application.ErrorBoxClosed();
    form->faulting = true;
    // The arrow was held all through the open box, so the repeat goes on after OK without a new
    // press.
    EXPECT_NO_THROW(form->Spin->RepeatArrow());
    // The step is made before the handler runs, and the fault does not undo it: 35 becomes 40 and
    // stays.
    EXPECT_EQ(form->Spin->Text(), "40");
    EXPECT_EQ(form->Spin->HeldArrow(), 0) << "a fault lets go of the arrow";
    EXPECT_EQ(Reports(), 1);
}

} // namespace
