// The spin-edit rules, on the model alone: value, stepping, leaving, typing.
#include "platform/forms.h"
#include "spin_cases.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A spin edit like the panel's angles (1..89, step 5) that counts its OnChange events.
struct AngleEdit {
    // The numbers are the step 5, the limits 1 and 89, and the starting value 30, which the
    // constructor's text then replaces.
    TSpinEdit spin{nullptr, "Angle", 5, 1, 89, 30};
    int changes = 0;
    AngleEdit(const std::string& text)
    {
        // The text goes in before the handler is attached, so changes counts just what a test does
        // afterwards. The handler holds this, so an AngleEdit must stay where it was built and not
        // be copied or moved.
        spin.SetText(text);
        spin.OnChange = [this](TControl*) { ++changes; };
    }
};

struct ValueCase {
    std::string text;
    int value;
};

TEST(SpinEditValue, IsTheWholeNumberInTheTextOrMinValue)
{
    // A leading $ marks hexadecimal: $1F is 1 * 16 + 15 = 31. Blanks may stand before the number
    // but not after it. 2147483648 is one more than an int holds and gives the minimum 1 instead
    // of wrapping round. The range is not applied on reading, so 120 stays 120.
    const std::vector<ValueCase> cases = {
        {"30", 30},           {"  7", 7},       {"+12", 12},        {"-5", -5},
        {"$1F", 31},          {" $ff", 255},    {"120", 120},       {"0", 0},
        {"2147483647", INT_MAX},                {"-2147483648", INT_MIN},
        {"2147483648", 1},    {"", 1},          {"-", 1},           {"+", 1},
        {".", 1},             {"1.5", 1},       {"12a", 1},         {"7 ", 1},
        {"$", 1},             {"$G", 1},        {"1e3", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(AngleEdit(c.text).spin.Value(), c.value) << "text '" << c.text << "'";
}

TEST(SpinEditStep, MovesByIncrementWithinTheRangeAndReportsOnlyRealChanges)
{
    // From 85 up, 85 + 5 = 90 is cut to 89. An empty text counts as 1, so up gives 6. The text 089
    // already means 89, yet it is rewritten as 89 and counts as a change. From 2147483647 the sum
    // must not overflow.
    for (const StepCase& c : StepCases()) {
        AngleEdit edit(c.text);
        edit.spin.Step(c.direction);
        EXPECT_EQ(edit.spin.Text(), c.after) << "'" << c.text << "' stepped " << c.direction;
        EXPECT_EQ(edit.changes, c.changes) << "'" << c.text << "' stepped " << c.direction;
    }
}

TEST(SpinEditStep, GoesThroughTheFivesToTheLimits)
{
    AngleEdit edit("30");
    std::string upwards;
    // Eleven steps lead from 35 to 85, the twelfth is cut from 90 to 89 and the thirteenth changes
    // nothing, hence twelve changes.
    for (int i = 0; i < 13; ++i) {
        edit.spin.Step(1);
        upwards += edit.spin.Text() + " ";
    }
    EXPECT_EQ(upwards, "35 40 45 50 55 60 65 70 75 80 85 89 89 ");
    EXPECT_EQ(edit.changes, 12);
}

struct ExitCase {
    std::string text;
    std::string after;
    int changes;
};

TEST(SpinEditExit, BringsANumberOutsideTheRangeToTheNearerLimit)
{
    // A text that is no number is left alone on exit, although Value would read it as 1. $FF is
    // 255, so it becomes the decimal text 89.
    const std::vector<ExitCase> cases = {
        {"120", "89", 1}, {"-4", "1", 1}, {"0", "1", 1}, {"50", "50", 0},
        {"", "", 0},      {"abc", "abc", 0}, {"89", "89", 0}, {"$FF", "89", 1},
    };
    for (const auto& c : cases) {
        AngleEdit edit(c.text);
        int exits = 0;
        edit.spin.OnExit = [&](TControl*) { ++exits; };
        edit.spin.DoExit();
        EXPECT_EQ(edit.spin.Text(), c.after) << "'" << c.text << "'";
        EXPECT_EQ(edit.changes, c.changes) << "'" << c.text << "'";
        EXPECT_EQ(exits, 1);
    }
}

TEST(SpinEditKeys, OnlyNumberCharactersAndControlKeysCanBeTyped)
{
    for (const TypedCase& c : TypedCases())
        EXPECT_EQ(TSpinEdit::Typable(c.typed, c.separator), c.taken) << int(c.typed) << " with " << int(c.separator);
}

// Focus moves inside one form: the control that had it is left.
TEST(FormFocus, LeavingAnEditRunsItsOnExitOnceAndOnlyForAnotherControl)
{
    TForm form("Form", "Form");
    TEdit* first = form.Add<TEdit>("First", "");
    TButton* button = form.Add<TButton>("Button", "B");
    std::vector<std::string> exits;
    first->OnExit = [&](TControl* sender) { exits.push_back(sender->Name()); };

    form.FocusControl(first);
    form.FocusControl(first); // the window got the focus back
    EXPECT_TRUE(exits.empty());
    form.FocusControl(button);
    form.FocusControl(first);
    // Only the move to the button leaves First; coming back from the button leaves the button, so
    // First's handler does not run again.
    EXPECT_EQ(exits, std::vector<std::string>{"First"});
}

} // namespace
