// Which of the window system's focus reports leave an edit: a move to another
// control of the same form that can take the focus, never one while the forms
// are destroyed.
#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class FocusReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.SetBackend(&backend);
        application.CreateForm(Control_Panel);
        Control_Panel->EditX1->OnExit = [this](TControl* sender) { exits.push_back(sender->Name()); };
        Control_Panel->EditX1->FocusReceived();
    }
    RecordingBackend backend;
    TApplication application;
    std::vector<std::string> exits;
};

struct ReportCase {
    const char* name;
    std::function<void()> report;
    bool leaves;
};

TEST_F(FocusReports, OnlyAMoveToAnotherFocusableControlOfTheFormLeavesTheEdit)
{
    const std::vector<ReportCase> cases = {
        {"the edit itself again (its window got the focus back)", [] { Control_Panel->EditX1->FocusReceived(); }, false},
        {"a static text", [] { Control_Panel->StaticText14->FocusReceived(); }, false},
        {"the disabled EditY2", [] { Control_Panel->EditY2->FocusReceived(); }, false},
        {"the view's panel, of another form", [] { Draw3D->Panel->FocusReceived(); }, false},
        {"the view itself", [] { Draw3D->FocusReceived(); }, false},
        {"another edit", [] { Control_Panel->EditY1->FocusReceived(); }, true},
        {"a spin edit", [] { Control_Panel->SpinEditAlfa->FocusReceived(); }, true},
        {"a button", [] { Control_Panel->Exit_Button->FocusReceived(); }, true},
    };
    for (const auto& c : cases) {
        exits.clear();
        Control_Panel->EditX1->FocusReceived();
        exits.clear();
        c.report();
        EXPECT_EQ(exits, c.leaves ? std::vector<std::string>{"EditX1"} : std::vector<std::string>{}) << c.name;
    }
}

// The window system moves the focus on as it destroys windows; each report it makes then would
// run a handler on half-destroyed forms.
struct ReportingAtDestruction : TPeer {
    explicit ReportingAtDestruction(std::function<void()> report) : report(std::move(report)) {}
    ~ReportingAtDestruction() override { report(); }
    void Sync() override {}
    std::function<void()> report;
};

TEST_F(FocusReports, ReportsWhileTheFormsAreDestroyedLeaveNothing)
{
    TEdit* other = Control_Panel->EditY1;
    Draw3D->SetPeer(std::make_unique<ReportingAtDestruction>([other] { other->FocusReceived(); }));
    application.DestroyForms(); // the view goes first, the panel is still there
    EXPECT_TRUE(exits.empty());
}

} // namespace
