// The error box as the application keeps it: one at a time, a later error waiting in the
// application until the open box is closed, whether the backend's box waits for the user (a
// nested event loop, where events go on) or stays open after ReportError (the page).
#include "recording_backend.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct QueueCase {
    const char* name;
    bool boxWaits;
};

TEST(ErrorBox, AnErrorWhileABoxIsOpenWaitsForItsOKAndEachIsShownOnce)
{
    for (const QueueCase c : {QueueCase{"a box that waits", true}, QueueCase{"a box that stays open", false}}) {
        RecordingBackend backend;
        backend.boxWaits = c.boxWaits;
        TApplication application;
        application.SetBackend(&backend);
        int reports = 0;
        // Events that come while the first box is open fault in turn, as a timer's might.
        backend.onReport = [&] {
            if (++reports > 1) return;
            application.Dispatch([] { throw std::runtime_error("Floating point overflow"); });
            application.Dispatch([] { throw std::runtime_error("Floating point underflow"); });
            EXPECT_EQ(backend.calls.size(), 1u) << c.name << ": no box over the open one";
        };
        application.Dispatch([] { throw std::runtime_error("Floating point division by zero"); });
        const std::vector<std::string> all = {"report Patchjoin: Floating point division by zero.",
                                              "report Patchjoin: Floating point overflow.",
                                              "report Patchjoin: Floating point underflow."};
        if (!c.boxWaits) {
            for (size_t shown = 1; shown <= all.size(); ++shown) {
                EXPECT_EQ(backend.calls, std::vector<std::string>(all.begin(), all.begin() + shown)) << c.name;
                EXPECT_TRUE(application.ErrorBoxOpen()) << c.name;
                application.ErrorBoxClosed();
            }
        }
        EXPECT_EQ(backend.calls, all) << c.name;
        EXPECT_FALSE(application.ErrorBoxOpen()) << c.name;
        EXPECT_EQ(application.FaultCount(), 3) << c.name;
    }
}

class TStartForm;
TStartForm* StartForm = nullptr;

// A form whose construction fails when told to, as one whose window cannot be made.
bool constructionFails = false;
class TStartForm : public TForm {
public:
    TStartForm() : TForm("StartForm", "Start")
    {
        if (constructionFails) throw std::runtime_error("cannot create a window");
    }
};

struct StartCase {
    const char* name;
    bool fails;
    bool boxWaits;
    int exitCode;
    std::vector<std::string> calls;
};

TEST(Start, CreatesTheFormsThenRunsOrReportsAFailedCreationInTheErrorBoxAndEnds)
{
    const std::vector<StartCase> cases = {
        {"created", false, true, 0, {"peers StartForm", "show StartForm", "run"}},
        {"failed, a box that waits", true, true, 1, {"report Prog: cannot create a window."}},
        {"failed, a box that stays open", true, false, 1, {"report Prog: cannot create a window.", "halt"}},
    };
    for (const auto& c : cases) {
        RecordingBackend backend;
        backend.boxWaits = c.boxWaits;
        TApplication application;
        application.SetHalter([&] { backend.calls.push_back("halt"); });
        constructionFails = c.fails;
        const int exitCode = application.Start(backend, "/opt/bin/PROG.exe", [] { Application->CreateForm(StartForm); });
        if (application.ErrorBoxOpen()) application.ErrorBoxClosed(); // the user's OK
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        EXPECT_EQ(backend.calls, c.calls) << c.name;
        EXPECT_EQ(application.Title(), "Prog") << c.name;
        EXPECT_EQ(application.Backend(), &backend) << c.name;
    }
    constructionFails = false;
}

} // namespace
