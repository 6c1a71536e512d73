// A window system that only writes down what the application asks of it, so
// that the form and application rules run and are watched without any toolkit.
#pragma once

#include "platform/application.h"

#include <functional>
#include <string>
#include <vector>

class RecordingBackend : public TApplicationBackend {
public:
    std::vector<std::string> calls;
    // Run at each report, while the "box" is open, and at the halt: what the program looks like then.
    std::function<void()> onReport;
    std::function<void()> onHalt;

    void FormCreated(TForm& form) override { calls.push_back("peers " + form.Name()); }
    void ShowForm(TForm& form) override { calls.push_back("show " + form.Name()); }
    void ReportError(const std::string& title, const std::string& message) override
    {
        calls.push_back("report " + title + ": " + message);
        if (onReport) onReport();
    }
    void Run() override { calls.push_back("run"); }
    void Terminate() override { calls.push_back("terminate"); }
    void Beep() override { calls.push_back("beep"); }
    // Stands in for the end of the process: the forms stay and the test goes on.
    void Halt(TApplication&) override
    {
        calls.push_back("halt");
        if (onHalt) onHalt();
    }
};
