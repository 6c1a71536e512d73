// The application object with a recording window system: creation order, the
// main form, reports of errors from OnCreate, closing.
#include "platform/application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs TApplication without a window system: the backend turns each call into a line of text, so a
// test compares order and content in one list. The two forms are nested, Outer's OnCreate creating
// Inner and then throwing, which makes Inner complete first and become the main form. The backend
// has to be set before CreateForm, which already calls it.
class RecordingBackend : public TApplicationBackend {
public:
    std::vector<std::string> calls;
    void FormCreated(TForm& form) override { calls.push_back("peers " + form.Name()); }
    void ShowForm(TForm& form) override { calls.push_back("show " + form.Name()); }
    void ReportError(const std::string& title, const std::string& message) override
    {
        calls.push_back("report " + title + ": " + message);
    }
    void Run() override { calls.push_back("run"); }
    void Terminate() override { calls.push_back("terminate"); }
    void Beep() override { calls.push_back("beep"); }
    void Halt(TApplication&) override { calls.push_back("halt"); }
};

class TInnerForm;
class TOuterForm;
TInnerForm* Inner = nullptr;
TOuterForm* Outer = nullptr;

class TInnerForm : public TForm {
public:
    // CreateForm assigns the global before the constructor runs, so the comparison inside it
    // already holds.
    TInnerForm() : TForm("Inner", "Inner") { knewItself = Inner == this; }
    bool knewItself;
};

// Like the control panel: its OnCreate creates the other form, then fails.
class TOuterForm : public TForm {
public:
    TOuterForm() : TForm("Outer", "Outer")
    {
        // The exception leaves the handler, and CreateForm turns it into a report and still shows
        // Outer.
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
    // Outer's peers exist before its OnCreate runs, hence the pair for Inner in between; the
    // report adds the title and a full stop.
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
    // Drops the calls made during creation, so that only those of closing are compared.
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
    // Directory and last extension go, then the case changes: ./a.b.c gives a.b and so A.b.
    const std::vector<TitleCase> cases = {{"/usr/bin/patchjoin", "Patchjoin"}, {"build/PATCHJOIN.EXE", "Patchjoin"},
                                          {"patchJoin", "Patchjoin"}, {"./a.b.c", "A.b"}};
    TApplication application;
    for (const auto& c : cases) {
        application.SetTitleFromPath(c.path);
        EXPECT_EQ(application.Title(), c.title) << c.path;
    }
}

} // namespace
