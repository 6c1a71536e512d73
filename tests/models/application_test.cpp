// The application object with a recording window system: creation order, the
// main form, reports of errors from OnCreate, closing.
#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"

#include <gtest/gtest.h>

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

TEST(Application, TheFirstFormToCompleteIsMainAndAFailingOnCreateIsReportedBeforeTheFormIsShown)
{
    RecordingBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Outer);
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"peers Outer", "peers Inner", "show Inner",
                                                       "report Patchjoin: Floating point overflow.", "show Outer"}));
    EXPECT_EQ(application.MainForm(), Inner);
    EXPECT_TRUE(Inner->knewItself) << "the reference is set before construction begins";
}

TEST(Application, ClosingTheMainFormTerminatesAndAnyOtherOnlyHides)
{
    RecordingBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Outer);
    backend.calls.clear();
    Outer->Close();
    EXPECT_FALSE(Outer->Visible());
    EXPECT_TRUE(backend.calls.empty());
    Inner->Close();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"terminate"});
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

TEST(Application, ExitHidesTheViewThenAsksTheWindowSystemForTheOrderlyExit)
{
    RecordingBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    bool viewVisibleAtHalt = true;
    backend.onHalt = [&] { viewVisibleAtHalt = Draw3D->Visible(); };
    backend.calls.clear();
    EXPECT_TRUE(Control_Panel->Dispatch([] { Control_Panel->Exit_Button->Click(); }));
    EXPECT_EQ(backend.calls, std::vector<std::string>{"halt"});
    EXPECT_FALSE(viewVisibleAtHalt);
}

} // namespace
