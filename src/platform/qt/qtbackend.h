// The window system of the application: Qt Widgets.
#pragma once

#include "platform/application.h"

#include <functional>
#include <string>

class TQtBackend : public TApplicationBackend {
public:
    using TReporter = std::function<void(const std::string& title, const std::string& message)>;

    // Needs a QApplication; follows the keyboard focus from then on.
    TQtBackend();
    // Replaces the message box by reporter (tests observe reports so); the box is the default.
    void SetReporter(TReporter reporter) { reporter_ = std::move(reporter); }
    // Replaces the beep by beeper.
    void SetBeeper(std::function<void()> beeper) { beeper_ = std::move(beeper); }

    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form) override;
    void ReportError(const std::string& title, const std::string& message) override;
    void Run() override;
    void Terminate() override;
    void Beep() override;

private:
    TReporter reporter_;
    std::function<void()> beeper_;
};
