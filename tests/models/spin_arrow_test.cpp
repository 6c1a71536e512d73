// The arrow buttons of a spin edit as a rule of the model: a press takes the
// focus first and steps, a held arrow repeats on the window system's timer,
// and a fault lets go of the arrow before it is reported. Also the focus
// report that the press relies on.
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form with a plain edit (the world-window bounds' kind) and an angle spin edit.
class TArrowForm : public TForm {
public:
    TArrowForm() : TForm("ArrowForm", "Arrows")
    {
        Bound = Add<TEdit>("Bound", "3");
        Angle = Add<TSpinEdit>("Angle", 5, 1, 89, 30);
        Bound->OnExit = [this](TControl*) {
            if (exitFails) throw std::runtime_error("Floating point overflow");
        };
        Angle->OnChange = [this](TControl*) {
            if (++changes == failingChange) throw std::runtime_error("Floating point division by zero");
        };
    }
    TEdit* Bound;
    TSpinEdit* Angle;
    bool exitFails = false;
    int failingChange = 0; // the one OnChange, counted from 1, that faults
    int changes = 0;
};

struct ArrowCase {
    const char* name;
    bool exitFails;
    int failingChange;
    // P+ / P-: press the up / down arrow; R: the repeat timer runs out; X: release.
    const char* script;
    const char* text;
    int heldArrow;
    int repeatDelay; // the timer's interval the backend is to run next (when held)
    int reports;
};

class SpinArrow : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.SetBackend(&backend);
        application.CreateForm(form);
        backend.onReport = [this] { heldAtReport.push_back(form->Angle->HeldArrow()); };
    }
    // Plays the script as the window system passes the user's input on, inside its dispatch.
    void Play(const std::string& script)
    {
        std::istringstream steps(script);
        for (std::string step; steps >> step;) {
            TSpinEdit& angle = *form->Angle;
            if (step == "P+" || step == "P-") form->Dispatch([&] { angle.PressArrow(step == "P+" ? 1 : -1); });
            else if (step == "R") form->Dispatch([&] { angle.RepeatArrow(); });
            else if (step == "X") angle.ReleaseArrow();
            else FAIL() << "unknown step " << step;
        }
    }
    int Reports() const
    {
        return static_cast<int>(std::count_if(backend.calls.begin(), backend.calls.end(),
                                              [](const std::string& c) { return c.rfind("report", 0) == 0; }));
    }

    RecordingBackend backend;
    TApplication application;
    TArrowForm* form = nullptr;
    std::vector<int> heldAtReport;
};

TEST_F(SpinArrow, PressRepeatReleaseAndFaults)
{
    const std::vector<ArrowCase> cases = {
        {"a press steps at once and holds the arrow", false, 0, "P+", "35", 1, 400, 0},
        {"the first repeat comes after 400 ms, the next every 100 ms", false, 0, "P+ R", "40", 1, 100, 0},
        {"a repeat keeps the 100 ms", false, 0, "P- R R R", "10", -1, 100, 0},
        {"a release ends the repeat, a late timer event is ignored", false, 0, "P+ R X R R", "40", 0, 100, 0},
        {"a held arrow at the limit stays held and changes nothing", false, 0, "P+ R R R R R R R R R R R R", "89", 1, 100, 0},
        {"a new press starts at 400 ms again", false, 0, "P+ R X P-", "35", -1, 400, 0},
        {"a failing OnExit of the focused edit ends the click before any step", true, 0, "P+ R R", "30", 0, 400, 1},
        {"a fault in the press's step lets go of the arrow", false, 1, "P+ R R R", "35", 0, 400, 1},
        {"a fault in a repeat lets go of the arrow", false, 3, "P+ R R R R R", "45", 0, 100, 1},
        {"after a fault a new press steps and holds again", false, 2, "P+ R R P+ R", "50", 1, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.calls.clear();
        heldAtReport.clear();
        form->Angle->SetTextQuietly("30");
        form->changes = 0;
        form->exitFails = false;
        form->Bound->SetFocus();
        form->exitFails = c.exitFails;
        form->failingChange = c.failingChange;

        Play(c.script);
        EXPECT_EQ(form->Angle->Text(), c.text);
        EXPECT_EQ(form->Angle->HeldArrow(), c.heldArrow);
        if (c.heldArrow) {
            EXPECT_EQ(form->Angle->RepeatDelay(), c.repeatDelay);
        }
        EXPECT_EQ(Reports(), c.reports);
        EXPECT_EQ(heldAtReport, std::vector<int>(c.reports, 0)) << "the arrow is let go before the report";
        EXPECT_EQ(form->ActiveControl(), form->Angle) << "the press gives the spin edit the focus in any case";
        form->Angle->ReleaseArrow();
    }
}

// The peer learns of every change of the held arrow through Sync, the one channel it watches.
class CountingPeer : public TPeer {
public:
    explicit CountingPeer(const TSpinEdit& spin) : spin_(spin) {}
    void Sync() override { seen.push_back(spin_.HeldArrow()); }
    std::vector<int> seen;

private:
    const TSpinEdit& spin_;
};

TEST_F(SpinArrow, ThePeerIsToldOfTheReleaseBeforeTheFaultIsReported)
{
    auto peer = std::make_unique<CountingPeer>(*form->Angle);
    CountingPeer& watched = *peer;
    form->Angle->SetPeer(std::move(peer));
    form->failingChange = 1;
    std::vector<int> seenAtReport;
    backend.onReport = [&] { seenAtReport = watched.seen; };
    Play("P+");
    ASSERT_FALSE(seenAtReport.empty());
    EXPECT_EQ(seenAtReport.back(), 0);
    EXPECT_TRUE(std::find(seenAtReport.begin(), seenAtReport.end(), 1) != seenAtReport.end()) << "it was held";
}

TEST_F(SpinArrow, MovingTheFocusReportsWhetherTheOnExitRanToItsEnd)
{
    form->exitFails = true;
    EXPECT_TRUE(form->FocusControl(form->Bound)) << "no control had the focus";
    EXPECT_FALSE(form->FocusControl(form->Angle));
    EXPECT_FALSE(form->FocusControl(form->Angle)) << "the window system's late report of the same move";
    EXPECT_EQ(Reports(), 1);
    form->exitFails = false;
    EXPECT_TRUE(form->FocusControl(form->Bound)) << "a spin edit's own OnExit is empty";
    EXPECT_TRUE(form->FocusControl(form->Angle));
}

} // namespace
