// The rules of a spin edit that every window system follows: which key presses type a
// character and what the field then does with them, and where its text field and arrows lie.
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TypedCase {
    const char* name;
    TKeyPress press;
    char32_t typed; // 0: none
};

// Builds a key press. The flags are positional, in the order Ctrl, Alt, Meta, so a lone true after
// the text means Ctrl and false, true means Alt.
TKeyPress Press(TKey key, std::u32string text, bool control = false, bool alt = false, bool meta = false)
{
    TKeyPress press;
    press.key = key;
    press.text = std::move(text);
    press.control = control;
    press.alt = alt;
    press.meta = meta;
    return press;
}

TEST(SpinRules, AKeyTypesTheFirstCharacterOfItsTextUnlessItIsAShortcutAndEnterTypesReturn)
{
    using K = TKey;
    // Only the first character of a longer text counts. Ctrl+V carries the text U+0016 but types
    // nothing, because a modifier makes it a shortcut. Enter is decided by the key alone: with
    // Ctrl and an empty text it still gives a return.
    const std::vector<TypedCase> cases = {
        {"a digit", Press(K::Other, U"7"), U'7'},
        {"a letter", Press(K::Other, U"x"), U'x'},
        {"a composed text", Press(K::Other, U"\u00e9x"), U'\u00e9'},
        {"Backspace", Press(K::Other, U"\b"), U'\b'},
        {"a key that types nothing", Press(K::Other, U""), 0},
        {"Ctrl+V", Press(K::Other, U"\x16", true), 0},
        {"Alt+x", Press(K::Other, U"x", false, true), 0},
        {"Meta+x", Press(K::Other, U"x", false, false, true), 0},
        {"Enter", Press(K::Enter, U"\r"), U'\r'},
        {"Ctrl+Enter", Press(K::Enter, U"", true), U'\r'},
        {"Up", Press(K::Up, U""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TypedCharacter(c.press), c.typed) << c.name;
}

class TKeyForm : public TForm {
public:
    TKeyForm() : TForm("KeyForm", "Keys") { Angle = Add<TSpinEdit>("Angle", 5, 1, 89, 30); }
    TSpinEdit* Angle;
};

struct PressedCase {
    const char* name;
    TKeyPress press;
    // True when the spin edit has dealt with the key itself, by a step or a beep; false when the
    // text field is to act on it.
    bool dropped; // the field drops the key press
    const char* text;
    bool beeps;
};

TEST(SpinRules, AKeyPressStepsIsLeftToTheFieldOrIsRefusedWithABeep)
{
    using K = TKey;
    // The digit leaves the text at 30 because the model does not insert it; that is up to the
    // field. Ctrl+A and Home type no character, so there is nothing to refuse and no beep. Enter
    // types a return, which is no number character, so it is dropped with a beep even with Ctrl
    // held.
    const std::vector<PressedCase> cases = {
        {"Up steps", Press(K::Up, U""), true, "35", false},
        {"a digit is the field's", Press(K::Other, U"7"), false, "30", false},
        {"a letter beeps", Press(K::Other, U"x"), true, "30", true},
        {"Ctrl+A is the field's shortcut", Press(K::Other, U"\x01", true), false, "30", false},
        {"Enter beeps whatever the modifiers", Press(K::Enter, U"\r", true), true, "30", true},
        {"Home is the field's", Press(K::Other, U""), false, "30", false},
    };
    for (const auto& c : cases) {
        // Each case gets its own backend, application and form, so the text starts at 30 whatever
        // the case before it did.
        RecordingBackend backend;
        TApplication application;
        application.SetBackend(&backend);
        TKeyForm* form = nullptr;
        application.CreateForm(form);
        backend.calls.clear();
        EXPECT_EQ(form->Angle->KeyPressed(c.press), c.dropped) << c.name;
        EXPECT_EQ(form->Angle->Text(), c.text) << c.name;
        EXPECT_EQ(backend.calls, c.beeps ? std::vector<std::string>{"beep"} : std::vector<std::string>{}) << c.name;
    }
}

struct PartsCase {
    int width, height;
    TRect field, up, down;
};

TEST(SpinRules, TheArrowsTakeAColumnAtTheRightTheUpArrowItsUpperHalfRoundedDown)
{
    // Rectangles are left, top, width, height. The arrows are 15 wide, so a width of 49 leaves 49
    // - 15 = 34 for the field. At height 23 the up arrow gets 23 / 2 = 11 and the down arrow the
    // remaining 12; at height 1 the up arrow has no height and the down arrow gets the whole row.
    const std::vector<PartsCase> cases = {
        {49, 22, {0, 0, 34, 22}, {34, 0, 15, 11}, {34, 11, 15, 11}},
        {49, 23, {0, 0, 34, 23}, {34, 0, 15, 11}, {34, 11, 15, 12}},
        {100, 1, {0, 0, 85, 1}, {85, 0, 15, 0}, {85, 0, 15, 1}},
    };
    for (const auto& c : cases) {
        TForm form("Form", "Form");
        TSpinEdit* spin = form.Add<TSpinEdit>("Spin", 5, 1, 89, 30);
        // The place 104, 32 is deliberately not the origin: the expected parts start at 0, 0, so
        // they are measured from the spin edit's own corner and not from the form's.
        spin->SetBounds(104, 32, c.width, c.height);
        EXPECT_EQ(spin->FieldPlace(), c.field) << c.width << "x" << c.height;
        EXPECT_EQ(spin->ArrowPlace(1), c.up) << c.width << "x" << c.height;
        EXPECT_EQ(spin->ArrowPlace(-1), c.down) << c.width << "x" << c.height;
        // The parts tile the spin edit: side by side, the arrows one above the other.
        const TRect up = spin->ArrowPlace(1), down = spin->ArrowPlace(-1);
        // These sums hold for whatever sizes the parts have, so they catch a gap or an overlap
        // even if the table's numbers are changed.
        EXPECT_EQ(spin->FieldPlace().Width + up.Width, c.width);
        EXPECT_EQ(up.Top + up.Height, down.Top);
        EXPECT_EQ(down.Top + down.Height, c.height);
    }
}

} // namespace
