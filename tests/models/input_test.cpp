// The direct-input entry points of the models: each runs its handler inside the form's Dispatch
// (a fault is reported once, as for any handler), none takes input while the error box is open,
// and a popup menu reports the user's choice back the same way.
#include "recording_backend.h"

#include "platform/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class TPictureForm;
// CreateForm fills this in when a Program is built, so a test must construct its Program before it
// reaches the form through this pointer.
TPictureForm* Picture = nullptr;

// A form with one image whose handlers write down what reached them.
class TPictureForm : public TForm {
public:
    TPictureForm() : TForm("Picture", "Picture")
    {
        Image = Add<TImage>("Image");
        Image->OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) {
            // The button is written as its number, so mbLeft gives "down 0", and std::to_string
            // writes a double with six decimals, so 1.5 gives "1.500000".
            Seen("down " + std::to_string(static_cast<int>(b)) + (s.Ctrl ? " ctrl" : ""), x, y);
        };
        Image->OnMouseMove = [this](TControl*, TShiftState, double x, double y) { Seen("move", x, y); };
        Image->OnMouseUp = [this](TControl*, TMouseButton, TShiftState, double x, double y) { Seen("up", x, y); };
        Image->OnMouseWheel = [this](TControl*, double d, TShiftState, double x, double y) {
            Seen("wheel " + std::to_string(d), x, y);
        };
        Image->OnContextPopup = [this](TControl*, double x, double y) { Seen("context", x, y); };
        Image->OnPinch = [this](TControl*, double f, double x, double y) { Seen("pinch " + std::to_string(f), x, y); };
        // The result says whether the key was used: true for each key but Other. The entry is
        // pushed directly and not through Seen, so fail never makes this handler throw.
        OnKeyDown = [this](TControl*, TKeyCode key, TShiftState) {
            seen.push_back("key");
            return key != TKeyCode::Other;
        };
    }
    // Records first and throws afterwards, so a call that faults still leaves its entry in seen.
    void Seen(const std::string& what, double x, double y)
    {
        seen.push_back(what + " " + std::to_string(x) + " " + std::to_string(y));
        if (fail) throw std::runtime_error("Floating point overflow");
    }
    TImage* Image;
    std::vector<std::string> seen;
    bool fail = false;
};

// Every entry point once, in one order.
void FeedAll(TPictureForm& form)
{
    // Each call has its own coordinates, and these two have fractions, so a swapped, rounded or
    // mixed-up place would show in the record.
    form.Image->MouseDown(TMouseButton::mbLeft, {.Ctrl = true}, 1.5, 2.25);
    form.Image->MouseMove({}, 3, 4);
    form.Image->MouseUp(TMouseButton::mbLeft, {}, 5, 6);
    form.Image->MouseWheel(-60, {}, 7, 8);
    form.Image->ContextPopup(9, 10);
    form.Image->Pinch(1.5, 11, 12);
    form.KeyDown(TKeyCode::F, {});
}

// The application holds a pointer to the backend, so backend is declared first: members are
// destroyed in reverse order, and the application goes while the backend still exists.
struct Program {
    RecordingBackend backend;
    TApplication application;
    Program()
    {
        application.SetBackend(&backend);
        application.CreateForm(Picture);
        // Drops what creating the form recorded, so that a test can compare calls with just what
        // it caused itself.
        backend.calls.clear();
    }
};

TEST(DirectInput, EachEntryPointPassesItsPlaceAndReportsAFaultOnce)
{
    Program program;
    FeedAll(*Picture);
    const std::vector<std::string> expected = {
        "down 0 ctrl 1.500000 2.250000", "move 3.000000 4.000000", "up 5.000000 6.000000",
        "wheel -60.000000 7.000000 8.000000", "context 9.000000 10.000000", "pinch 1.500000 11.000000 12.000000", "key"};
    EXPECT_EQ(Picture->seen, expected);
    Picture->fail = true;
    Picture->Image->MouseMove({}, 1, 1);
    // The whole list is compared, so this also shows that the seven fault-free inputs made no
    // backend call. The report adds a full stop to the exception's text.
    EXPECT_EQ(program.backend.calls, (std::vector<std::string>{"report Patchjoin: Floating point overflow."}));
}

TEST(DirectInput, NothingIsTakenWhileTheErrorBoxIsOpen)
{
    Program program;
    // With this off, the report returns with the box still open, and it stays open until
    // ErrorBoxClosed is called.
    program.backend.boxWaits = false;
    Picture->fail = true;
    Picture->Image->MouseMove({}, 1, 1);
    ASSERT_TRUE(program.application.ErrorBoxOpen());
    // The move that faulted was itself recorded, so it has to go before the check that nothing
    // more arrives.
    Picture->seen.clear();
    FeedAll(*Picture);
    // The handler would answer false for Other, so true can only come from the open box.
    EXPECT_TRUE(Picture->KeyDown(TKeyCode::Other, {})) << "a key is used up while the box is open";
    EXPECT_TRUE(Picture->seen.empty());
    program.application.ErrorBoxClosed();
    EXPECT_FALSE(Picture->KeyDown(TKeyCode::Other, {}));
    EXPECT_TRUE(Picture->KeyDown(TKeyCode::Home, {}));
}

TEST(DirectInput, APopupMenuRunsTheChosenEnabledItemInsideDispatch)
{
    Program program;
    TPopupMenu menu;
    std::vector<std::string> clicked;
    menu.Add({"One", false, false, true, [&] { clicked.push_back("One"); }});
    // The fourth value is the enabled flag; false here makes index 1 the disabled item that the
    // loop below tries.
    menu.Add({"Off", false, false, false, [&] { clicked.push_back("Off"); }});
    menu.Add({"Fails", false, false, true, [] { throw std::runtime_error("Floating point overflow"); }});
    int popups = 0;
    menu.OnPopup = [&] { ++popups; };
    menu.Popup(*Picture->Image, 250, 252.5);
    EXPECT_EQ(program.backend.calls.back(), "popup Image 250.000000 252.500000");
    ASSERT_EQ(program.backend.shownMenu, &menu);
    EXPECT_TRUE(menu.Showing());
    menu.Choose(0);
    EXPECT_FALSE(menu.Showing());
    for (int index : {1, 7, -1}) menu.Choose(index); // disabled, and out of range: nothing
    menu.Popup(*Picture->Image, 0, 0);
    menu.Dismiss();
    EXPECT_FALSE(menu.Showing());
    // The menu is already dismissed, yet the choice still runs its item: this is the one fault
    // counted below, and its exception does not reach the test.
    menu.Choose(2);
    EXPECT_EQ(clicked, std::vector<std::string>{"One"});
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(program.application.FaultCount(), 1);
    EXPECT_EQ(menu.IndexOf("Off"), 1);
    EXPECT_EQ(menu.IndexOf("None"), -1);
}

TEST(DirectInput, ThePageWheelCountsHundredPixelsOrOneLineOrPageToTheNotch)
{
    struct Case { double deltaY; int mode; double units; };
    // The sign turns over in each mode. Mode 0 scales by 120 / 100, so -25 gives 30; modes 1 and 2
    // scale by 120, so 3 gives -360.
    const std::vector<Case> cases = {{100, 0, -120}, {-100, 0, 120}, {-25, 0, 30}, {3, 1, -360}, {-1, 2, 120}};
    for (const auto& c : cases) EXPECT_EQ(PageWheelDelta(c.deltaY, c.mode), c.units) << c.deltaY << " " << c.mode;
}

} // namespace

// A window beside the main one whose key handler takes the keys it is told to.
class TNoteForm : public TForm {
public:
    TNoteForm() : TForm("Note", "Note")
    {
        // Reads takes at each key press, so a test can change it after the form is created.
        OnKeyDown = [this](TControl*, TKeyCode key, TShiftState) { return key == takes; };
    }
    TKeyCode takes = TKeyCode::Other;
};

TEST(DirectInput, EscapeClosesAFormThatClosesOnEscapeUnlessItsHandlerTakesIt)
{
    // The expected closed and used differ only in the third case, where the handler uses Escape
    // and the form stays open. Elsewhere handlerTakes is Other, a key no case presses, so the
    // handler declines.
    const struct {
        bool closesOnEscape;
        TKeyCode key;
        TShiftState shift;
        TKeyCode handlerTakes;
        bool closed, used;
        const char* why;
    } cases[] = {
        {true, TKeyCode::Escape, {}, TKeyCode::Other, true, true, "a form that closes on Escape"},
        {false, TKeyCode::Escape, {}, TKeyCode::Other, false, false, "a form that does not (the view: Escape cancels a drag)"},
        {true, TKeyCode::Escape, {}, TKeyCode::Escape, false, true, "the handler takes Escape first"},
        {true, TKeyCode::Escape, {.Shift = true}, TKeyCode::Other, false, false, "Shift+Escape is another key"},
        {true, TKeyCode::Escape, {.Ctrl = true}, TKeyCode::Other, false, false, "Ctrl+Escape is another key"},
        {true, TKeyCode::Home, {}, TKeyCode::Other, false, false, "any other key"},
    };
    for (const auto& c : cases) {
        // A new Program for each case, because a closed note must not carry over. It creates
        // Picture before the note, which makes Picture the main form that the last check looks at.
        Program program;
        TNoteForm* note = nullptr;
        program.application.CreateForm(note);
        note->SetClosesOnEscape(c.closesOnEscape);
        note->takes = c.handlerTakes;
        ASSERT_TRUE(note->Showing()) << c.why;
        // This has to come before the Showing check, since the key press is what may close the
        // note.
        EXPECT_EQ(note->KeyDown(c.key, c.shift), c.used) << c.why;
        EXPECT_EQ(!note->Showing(), c.closed) << c.why;
        EXPECT_TRUE(Picture->Showing()) << c.why << ": the main form stays";
    }
}
