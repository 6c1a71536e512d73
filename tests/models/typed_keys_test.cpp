// Characters typed in a form as a whole (the view): which characters a form takes as typed, that
// a key bound by its code (TForm::KeyDown) types nothing, so that no key acts twice, and that
// the characters run through Dispatch and are dropped while the error box is open.
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Checks the rule for characters first by itself, over a table, and then through a form whose two
// handlers log what reaches them. A key enters as KeyDown and then KeyTyped for its characters:
// what became of the code decides whether the characters reach the second handler, until the next
// KeyDown decides anew. Most tests need a Program first, because it creates the form that the
// global pointer and Press use. Faults are read from the backend's calls, and characters that were
// held back from their absence in the form's log.
TEST(TypedKeys, AFormTakesPrintableCharactersButNotControlCharactersOrShortcuts)
{
    const TShiftState none{}, shift{.Shift = true}, ctrl{.Ctrl = true}, alt{.Alt = true};
    // Either modifier alone makes a shortcut, but both together type a character, so a test for
    // Ctrl alone would lose the brackets of some keyboards.
    const TShiftState altGr{.Ctrl = true, .Alt = true};
    const struct { const char* reason; char32_t c; TShiftState shift; bool typed; } cases[] = {
        {"a digit", U'1', none, true},
        {"a bracket", U'[', none, true},
        {"a shifted character", U'>', shift, true},
        {"the space", U' ', none, true},
        {"a letter beyond ASCII", U'\u00e4', none, true},
        {"a character beyond the BMP", U'\U0001F600', none, true},
        {"AltGr (Ctrl and Alt on Windows) types a key's third character", U'[', altGr, true},
        {"Ctrl with a key is a shortcut", U'z', ctrl, false},
        {"Alt with a key is a shortcut", U'q', alt, false},
        {"Ctrl+Z as the control character it types", U'\x1a', ctrl, false},
        {"Backspace", U'\b', none, false},
        {"Enter", U'\r', none, false},
        {"Escape", U'\x1b', none, false},
        {"Delete", U'\x7f', none, false},
        {"a C1 control character", U'\u0085', none, false},
        {"U+00A0, the first after the C1 block", U'\u00a0', none, true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsTypedCharacter(c.c, c.shift), c.typed) << c.reason;
}

class TKeysForm;
// Filled by CreateForm when a Program is constructed; Press and the tests use it without a check
// for null.
TKeysForm* KeysForm = nullptr;

// A form like the view: '+' and F bound by their codes, the digits and brackets by the characters.
class TKeysForm : public TForm {
public:
    TKeysForm() : TForm("KeysForm", "Keys")
    {
        // True means that the key is used up by its code, so the form then holds back its
        // characters; false lets them through to OnKeyTyped.
        OnKeyDown = [this](TControl*, TKeyCode key, TShiftState) {
            if (key != TKeyCode::Plus && key != TKeyCode::F) return false;
            seen.push_back(key == TKeyCode::Plus ? "code +" : "code F");
            return true;
        };
        // The character is logged before the answer is given, so 'x' appears in the log although
        // the handler leaves it. A failure throws before the log is written and leaves no entry
        // there. The cast to char suits the ASCII characters that these tests type.
        OnKeyTyped = [this](TControl*, char32_t c, TShiftState s) {
            if (fail) throw std::runtime_error("Floating point overflow");
            seen.push_back(std::string("typed ") + static_cast<char>(c) + (s.Shift ? " shift" : ""));
            return c != U'x';
        };
    }
    std::vector<std::string> seen;
    bool fail = false;
};

// The backend is declared before the application, which holds a pointer to it: members are
// destroyed in reverse order, so the backend outlives its user.
struct Program {
    RecordingBackend backend;
    TApplication application;
    Program()
    {
        application.SetBackend(&backend);
        application.CreateForm(KeysForm);
        // Forgets the calls made while the form was created, so that a test can compare the whole
        // list.
        backend.calls.clear();
    }
};

// A key as every backend passes it: its code, then the characters it types.
bool Press(TKeyCode code, std::u32string typed, TShiftState shift = {})
{
    bool used = KeysForm->KeyDown(code, shift);
    // KeyTyped stands on the left of || so that it runs for each character; the other way round,
    // the first used key or character would keep the rest from the form.
    for (char32_t c : typed) used = KeysForm->KeyTyped(c, shift) || used;
    return used;
}

TEST(TypedKeys, AKeyBoundByItsCodeTypesNothingAndEveryOtherKeyTypesItsCharacters)
{
    Program program;
    const TShiftState shift{.Shift = true};
    // The result and the log are separate columns because they can differ: 'x' reaches the handler
    // but is not used, while Ctrl+Z is neither used nor logged.
    const struct { const char* reason; TKeyCode code; std::u32string typed; TShiftState shift; bool used; std::vector<std::string> seen; } cases[] = {
        {"'+' is bound by its code: one action, no character", TKeyCode::Plus, U"+", shift, true, {"code +"}},
        {"the keypad's '+' alike", TKeyCode::Plus, U"+", {}, true, {"code +"}},
        {"F alike", TKeyCode::F, U"f", {}, true, {"code F"}},
        {"a digit is typed", TKeyCode::Other, U"1", {}, true, {"typed 1"}},
        {"the keypad's digit is the same character", TKeyCode::Other, U"1", {}, true, {"typed 1"}},
        {"'[' typed with AltGr on a German keyboard", TKeyCode::Other, U"[", {.Ctrl = true, .Alt = true}, true, {"typed ["}},
        {"'>' with Shift", TKeyCode::Other, U">", shift, true, {"typed > shift"}},
        {"'-' is not bound by the form: typed", TKeyCode::Minus, U"-", {}, true, {"typed -"}},
        {"a character the handler leaves", TKeyCode::Other, U"x", {}, false, {"typed x"}},
        {"Ctrl+Z types nothing and is not the form's", TKeyCode::Z, U"\x1a", {.Ctrl = true}, false, {}},
        {"a key that types nothing", TKeyCode::Home, U"", {}, false, {}},
    };
    for (const auto& c : cases) {
        // One form serves all the rows, so the log must start empty for each.
        KeysForm->seen.clear();
        EXPECT_EQ(Press(c.code, c.typed, c.shift), c.used) << c.reason;
        EXPECT_EQ(KeysForm->seen, c.seen) << c.reason;
    }
}

TEST(TypedKeys, WindowsGivesTheCharacterApartAfterItsKeyWhichDecidesUntilTheNextKey)
{
    Program program;
    // WM_KEYDOWN of '+', then its WM_CHAR; a dead key's WM_KEYDOWN, then the next key's WM_CHAR.
    KeysForm->KeyDown(TKeyCode::Plus, {});
    KeysForm->KeyTyped(U'+', {});
    KeysForm->KeyTyped(U'+', {}); // a second character of the same key
    // A key not bound by its code ends the hold of '+' over the characters, so the 'e' after it is
    // typed.
    KeysForm->KeyDown(TKeyCode::Other, {});
    KeysForm->KeyTyped(U'e', {});
    EXPECT_EQ(KeysForm->seen, (std::vector<std::string>{"code +", "typed e"}));
}

TEST(TypedKeys, AFaultInTheHandlerIsReportedOnceAndNothingIsTakenWhileTheBoxIsOpen)
{
    Program program;
    program.backend.boxWaits = false; // the box stays open until the test closes it
    KeysForm->fail = true;
    EXPECT_FALSE(Press(TKeyCode::Other, U"1"));
    EXPECT_EQ(program.backend.calls, (std::vector<std::string>{"report Patchjoin: Floating point overflow."}));
    KeysForm->fail = false;
    // The result is true although the handler never ran, which the empty log below shows: while
    // the box is open the form answers for the input itself.
    EXPECT_TRUE(Press(TKeyCode::Other, U"2")) << "used up while the box is open";
    EXPECT_TRUE(KeysForm->seen.empty());
    program.application.ErrorBoxClosed();
    EXPECT_TRUE(Press(TKeyCode::Other, U"3"));
    EXPECT_EQ(KeysForm->seen, (std::vector<std::string>{"typed 3"}));
}

TEST(TypedKeys, AKeyWhoseHandlerFailedTypesNothingAfterTheBoxCloses)
{
    Program program;
    KeysForm->OnKeyDown = [](TControl*, TKeyCode, TShiftState) -> bool { throw std::runtime_error("Floating point overflow"); };
    // Here the box has already closed when the '+' arrives, so it is the failed key, not an open
    // box, that keeps the character from the handler.
    Press(TKeyCode::Plus, U"+");
    EXPECT_EQ(program.backend.calls.size(), 1u);
    EXPECT_TRUE(KeysForm->seen.empty()) << "the box waited for the user and closed; the '+' stays the failed key's";
}

TEST(TypedKeys, AFormWithoutAHandlerUsesNoCharacter)
{
    TForm form("Plain", "Plain");
    EXPECT_FALSE(form.KeyDown(TKeyCode::Other, {}));
    EXPECT_FALSE(form.KeyTyped(U'1', {}));
}

} // namespace
