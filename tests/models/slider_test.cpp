// The slider's rules, which every window system's peer follows: the values its thumb can take,
// what each key does, that OnChange runs only on a real change, and that the user's moves run
// through Dispatch and are refused while the error box is open (the thumb then shows the
// slider's value again).
#include "recording_backend.h"

#include "platform/slider.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Steps count from min, and the top is the last step inside the range. From 3 to 20 by 5 the
// places are 3, 8, 13 and 18, so 9 goes to 8, and 20 goes to 18 because 23 is out of range.
TEST(SliderRules, AValueIsBroughtIntoTheRangeAndOntoTheNearestStepATieGoingUp)
{
    TForm form("F", "F");
    // The value is a long long so that a request can lie beyond int. In the row with the ends of
    // int the width of the range itself, INT_MAX - INT_MIN, does not fit an int either.
    const struct { const char* reason; int min, max, step; long long value; int snapped, last; } cases[] = {
        {"on a step", 0, 100, 5, 35, 35, 100},
        {"below the middle: down", 0, 100, 5, 37, 35, 100},
        {"above the middle: up", 0, 100, 5, 38, 40, 100},
        {"the middle: up", 0, 100, 10, 45, 50, 100},
        {"below the range", 0, 100, 5, -7, 0, 100},
        {"above the range", 0, 100, 5, 1000, 100, 100},
        {"steps from the minimum, not from 0", 3, 20, 5, 9, 8, 18},
        {"a max off the steps: the last step is the top", 3, 20, 5, 20, 18, 18},
        {"near the top, the last step, not max", 0, 10, 4, 10, 8, 8},
        {"negative ranges", -50, -10, 10, -26, -30, -10},
        {"a step below 1 counts as 1", 0, 10, 0, 7, 7, 10},
        {"max below min: the range is min alone", 5, 2, 1, 9, 5, 5},
        {"the ends of int", INT_MIN, INT_MAX, 1, LLONG_MAX, INT_MAX, INT_MAX},
        {"a step wider than the range", 0, 10, 50, 9, 0, 0},
    };
    for (const auto& c : cases) {
        TSlider slider(&form, "S", c.min, c.max, c.step, 0);
        EXPECT_EQ(slider.Snapped(c.value), c.snapped) << c.reason;
        EXPECT_EQ(slider.LastValue(), c.last) << c.reason;
        // SetValue is given an int, so the value is first clamped to int's limits: LLONG_MAX
        // becomes INT_MAX. The other rows already fit and pass unchanged.
        slider.SetValue(static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, c.value))));
        EXPECT_EQ(slider.Value(), c.snapped) << c.reason;
    }
}

TEST(SliderRules, EachKeyMovesTheThumbAsOnEveryWindowSystem)
{
    TForm form("F", "F");
    using K = TKey;
    // A pageStep of 0 stands for the default, here 100 / 10 = 10. With 12, Page Up from 50 aims at
    // 62, which snaps to 60. The flag used tells whether the key belongs to the slider, not
    // whether the value moved.
    const struct { const char* reason; int pageStep, from; TKey key; int to; bool used; } cases[] = {
        {"Right: a step up", 0, 50, K::Right, 55, true},
        {"Up: a step up, as in Qt and the page (not the trackbar's down)", 0, 50, K::Up, 55, true},
        {"Left: a step down", 0, 50, K::Left, 45, true},
        {"Down: a step down", 0, 50, K::Down, 45, true},
        {"Page Up: a tenth of the range by default", 0, 50, K::PageUp, 60, true},
        {"Page Down", 0, 50, K::PageDown, 40, true},
        {"Page Up as set", 25, 50, K::PageUp, 75, true},
        {"a page step off the steps lands on the nearest step", 12, 50, K::PageUp, 60, true},
        {"Home: the minimum", 0, 50, K::Home, 0, true},
        {"End: the last step", 0, 50, K::End, 100, true},
        {"Right at the top stays, used", 0, 100, K::Right, 100, true},
        {"Left at the bottom stays, used", 0, 0, K::Left, 0, true},
        {"Page Up near the top stops there", 0, 95, K::PageUp, 100, true},
        {"Enter is not a slider's", 0, 50, K::Enter, 50, false},
        {"nor any other key", 0, 50, K::Other, 50, false},
    };
    for (const auto& c : cases) {
        TSlider slider(&form, "S", 0, 100, 5, c.from);
        slider.SetPageStep(c.pageStep);
        // Asked before KeyDown, as it counts from the present value, and it must not move the
        // thumb: otherwise Right from 50 would end at 60 below, not 55.
        EXPECT_EQ(slider.ValueAfterKey(c.key), c.to) << c.reason;
        EXPECT_EQ(slider.KeyDown(c.key), c.used) << c.reason;
        EXPECT_EQ(slider.Value(), c.to) << c.reason;
    }
}

TEST(SliderRules, ThePageStepIsATenthOfTheRangeInWholeStepsAtLeastOne)
{
    TForm form("F", "F");
    // The tenth is rounded down to whole steps: 1000 / 10 = 100 holds 14 steps of 7, which gives
    // 98. For 0 to 5 the tenth is less than one step, so one step is taken.
    const struct { int min, max, step, pageStep; } cases[] = {
        {0, 100, 1, 10}, {0, 100, 5, 10}, {0, 99, 1, 9}, {0, 5, 1, 1}, {0, 1000, 7, 98}, {0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        TSlider slider(&form, "S", c.min, c.max, c.step, 0);
        EXPECT_EQ(slider.PageStep(), c.pageStep) << c.min << ".." << c.max << " by " << c.step;
    }
}

class TSliderForm;
// Set by CreateForm in Program's constructor, so a test must make its Program before it uses this
// pointer.
TSliderForm* SliderForm = nullptr;

class TSliderForm : public TForm {
public:
    TSliderForm() : TForm("SliderForm", "Slider")
    {
        Depth = Add<TSlider>("Depth", 0, 100, 5, 50);
        // Attached once the slider exists with its 50, so the starting value is not among the
        // changes. The value is noted before the throw, so a failing change is listed too.
        Depth->OnChange = [this](TControl*) {
            changes.push_back(Depth->Value());
            if (fail) throw std::runtime_error("Floating point overflow");
        };
    }
    TSlider* Depth;
    std::vector<int> changes;
    bool fail = false;
};

// The backend is declared before the application that keeps a pointer to it, so it is destroyed
// after it.
struct Program {
    RecordingBackend backend;
    TApplication application;
    Program()
    {
        application.SetBackend(&backend);
        application.CreateForm(SliderForm);
        // Making the form already writes a "peers" line. Clearing it lets a test compare the whole
        // list with its own calls.
        backend.calls.clear();
    }
};

TEST(Slider, OnChangeRunsOnlyWhenTheValueChanges)
{
    Program program;
    TSlider& s = *SliderForm->Depth;
    s.UserMoved(52);  // snaps back to 50: no change
    s.UserMoved(53);  // 55
    s.KeyDown(TKey::Right); // 60
    s.KeyDown(TKey::End);   // 100
    s.KeyDown(TKey::End);   // no change
    s.KeyDown(TKey::Up);    // no change at the top
    s.SetValue(100);        // no change
    s.SetValue(12);         // 10
    s.SetRange(20, 80);     // 20
    s.SetStep(15);          // 20 stays on 20 + k * 15
    // A new range or step snaps the value again and reports it like any other change: 20 is 5 away
    // from 15 and 10 away from 30, so it becomes 15.
    s.SetRange(0, 80);      // 20 is off the steps of 0 + k * 15: 15
    EXPECT_EQ(SliderForm->changes, (std::vector<int>{55, 60, 100, 10, 20, 15}));
}

TEST(Slider, AFaultInOnChangeIsReportedOnceAndNothingMovesWhileTheBoxIsOpen)
{
    Program program;
    // The report then returns at once with the box still open, so the test can try moves until it
    // calls ErrorBoxClosed.
    program.backend.boxWaits = false;
    TSlider& s = *SliderForm->Depth;
    SliderForm->fail = true;
    s.KeyDown(TKey::Right);
    EXPECT_EQ(program.backend.calls, (std::vector<std::string>{"report Patchjoin: Floating point overflow."}));
    EXPECT_EQ(s.Value(), 55) << "the thumb moved before the handler failed";
    // With the handler working again, only the open box can be what holds the value at 55.
    SliderForm->fail = false;
    EXPECT_TRUE(s.KeyDown(TKey::Right)) << "the slider's key, used up while the box is open";
    s.UserMoved(90);
    EXPECT_EQ(s.Value(), 55);
    program.application.ErrorBoxClosed();
    s.UserMoved(90);
    EXPECT_EQ(s.Value(), 90);
    // The two refused moves left no entry, so OnChange did not run for them.
    EXPECT_EQ(SliderForm->changes, (std::vector<int>{55, 90}));
}

TEST(Slider, TakesTheFocusWhileVisibleAndEnabledAndHasAPeerOfItsKind)
{
    Program program;
    TSlider& s = *SliderForm->Depth;
    EXPECT_TRUE(s.CanFocus());
    ASSERT_NE(s.Peer(), nullptr) << "made by the backend's MakeSlider";
    s.SetEnabled(false);
    EXPECT_FALSE(s.CanFocus());
    // Enabled again before it is hidden, so that the last check depends on visibility alone.
    s.SetEnabled(true);
    s.SetVisible(false);
    EXPECT_FALSE(s.CanFocus());
}

} // namespace
