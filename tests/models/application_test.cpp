// The application object with a recording window system: creation order, the
// main form, reports of errors from OnCreate, closing.
#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class TInnerForm;
class TOuterForm;
TInnerForm* Inner = nullptr;
TOuterForm* Outer = nullptr;

class TInnerForm : public TForm {
public:
    TInnerForm() : TForm("Inner", "Inner") { knewItself = Inner == this; }
    bool knewItself;
};

// Like the control panel: its OnCreate creates the other form, then fails.
class TOuterForm : public TForm {
public:
    TOuterForm() : TForm("Outer", "Outer")
    {
        OnCreate = [](TControl*) {
            Application->CreateForm(Inner);
            throw std::runtime_error("Floating point overflow");
        };
    }
};

// An application on a window system of the given kind, which records what it is asked; no form yet.
template <class Backend>
class OnBackend : public ::testing::Test {
protected:
    OnBackend() { application.SetBackend(&backend); }
    Backend backend;
    TApplication application;
};
using RecordedApplication = OnBackend<RecordingBackend>;

TEST_F(RecordedApplication, TheFirstFormToCompleteIsMainAndAFailingOnCreateIsReportedBeforeTheFormIsShown)
{
    application.CreateForm(Outer);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"peers Outer", "peers Inner", "show Inner",
                                                       "report Patchjoin: Floating point overflow.", "show Outer"}));
    EXPECT_EQ(application.MainForm(), Inner);
    EXPECT_TRUE(Inner->knewItself) << "the reference is set before construction begins";
}

TEST_F(RecordedApplication, ClosingTheMainFormTerminatesAndAnyOtherOnlyHides)
{
    application.CreateForm(Outer);
    backend.calls.clear();
    Outer->Close();
    EXPECT_FALSE(Outer->Visible());
    EXPECT_EQ(backend.calls, std::vector<std::string>{"hide Outer"});
    Inner->Close();
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"hide Outer", "terminate"}));
}

struct TitleCase {
    const char* path;
    const char* title;
};

TEST(Application, TheTitleIsTheProgramFileNameWithOnlyItsFirstLetterUpperCase)
{
    const std::vector<TitleCase> cases = {{"/usr/bin/patchjoin", "Patchjoin"}, {"build/PATCHJOIN.EXE", "Patchjoin"},
                                          {"patchJoin", "Patchjoin"}, {"./a.b.c", "A.b"}};
    TApplication application;
    for (const auto& c : cases) {
        application.SetTitleFromPath(c.path);
        EXPECT_EQ(application.Title(), c.title) << c.path;
    }
}

} // namespace

namespace {

// A form reaches the application that created it, whichever application the global names.
TEST(Application, AFormReachesItsOwnApplicationNotTheLatestOne)
{
    RecordingBackend firstBackend, secondBackend;
    TApplication first;
    first.SetBackend(&firstBackend);
    TInnerForm* form = nullptr;
    first.CreateForm(form);
    TApplication second; // the global now names this one
    second.SetBackend(&secondBackend);
    EXPECT_EQ(form->Owner(), &first);
    form->Close();
    form->Dispatch([] { throw std::runtime_error("Invalid floating point operation"); });
    form->Beep();
    EXPECT_EQ(firstBackend.calls, (std::vector<std::string>{"peers Inner", "show Inner", "terminate",
                                                            "report Patchjoin: Invalid floating point operation.", "beep"}));
    EXPECT_TRUE(secondBackend.calls.empty());
}

// Without an application a form's handlers run bare: their errors travel on to the caller.
TEST(Application, AFormWithoutOwnerLetsErrorsTravelOn)
{
    TForm form("Form", "Form");
    EXPECT_TRUE(form.Dispatch([] {}));
    EXPECT_THROW(form.Dispatch([] { throw std::runtime_error("Floating point overflow"); }), std::runtime_error);
    form.Close();
    EXPECT_FALSE(form.Visible()) << "a form without application is no main form";
}

} // namespace

namespace {

TEST_F(RecordedApplication, ExitHidesTheViewThenAsksTheWindowSystemForTheOrderlyExit)
{
    application.CreateForm(Control_Panel);
    application.SetHalter([&] { backend.calls.push_back("halt"); });
    backend.calls.clear();
    EXPECT_TRUE(Control_Panel->Dispatch([] { Control_Panel->Exit_Button->Click(); }));
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"hide Draw3D", "halt"}));
}

} // namespace

namespace {

// A window system whose process end is watched: the forms must be gone by then.
class EndingBackend : public RecordingBackend {
public:
    void EndProcess() override
    {
        calls.push_back(Application->MainForm() ? "end with forms" : "end");
    }
};

using EndingApplication = OnBackend<EndingBackend>;

TEST_F(EndingApplication, TheOrderlyExitDestroysTheFormsThenEndsTheProcess)
{
    application.CreateForm(Control_Panel);
    backend.calls.clear();
    application.Halt();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"end"});
}

#if GTEST_HAS_DEATH_TEST // (not in WebAssembly: no processes to fork)
TEST(ApplicationDeathTest, WithoutAWindowSystemTheOrderlyExitEndsWithCodeZero)
{
    EXPECT_EXIT(
        {
            TApplication application;
            application.CreateForm(Control_Panel);
            application.Halt();
            std::abort(); // not reached
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

struct BoxCase {
    const char* name;
    bool boxWaits;       // the backend's box waited for the user (a nested loop)
    bool openAfterFault; // as the handler has ended
};

// A window system that cannot wait for the box: the failing handler ends at once, the box
// stays open until the backend says it closed.
TEST(Application, AnErrorBoxThatCannotWaitStaysOpenAfterTheHandlerUntilItIsClosed)
{
    const std::vector<BoxCase> cases = {{"a waiting box", true, false}, {"a box that cannot wait", false, true}};
    for (const auto& c : cases) {
        RecordingBackend backend;
        backend.boxWaits = c.boxWaits;
        TApplication application;
        application.SetBackend(&backend);
        bool openInBox = false;
        backend.onReport = [&] { openInBox = application.ErrorBoxOpen(); };
        std::vector<std::string> steps;
        const bool ended = application.Dispatch([&] {
            steps.push_back("before");
            throw std::runtime_error("Floating point division by zero");
        });
        steps.push_back("after the handler");
        EXPECT_FALSE(ended) << c.name;
        EXPECT_EQ(steps, (std::vector<std::string>{"before", "after the handler"})) << c.name;
        EXPECT_TRUE(openInBox) << c.name;
        EXPECT_EQ(application.ErrorBoxOpen(), c.openAfterFault) << c.name;
        application.ErrorBoxClosed();
        EXPECT_FALSE(application.ErrorBoxOpen()) << c.name;
        EXPECT_EQ(application.FaultCount(), 1) << c.name;
    }
}

} // namespace
