// The window system of the application: Qt Widgets.
#pragma once

#include "platform/application.h"

#include <QObject>

#include <functional>
#include <string>

class TQtBackend : public TApplicationBackend {
public:
    using TReporter = std::function<void(const std::string& title, const std::string& message)>;

    // Needs a QApplication; follows the keyboard focus from then on.
    TQtBackend();
    ~TQtBackend() override;
    TQtBackend(const TQtBackend&) = delete;
    TQtBackend& operator=(const TQtBackend&) = delete;
    // Replaces the message box by reporter (tests observe reports so); the box is the default.
    void SetReporter(TReporter reporter) { reporter_ = std::move(reporter); }
    // Replaces the beep by beeper.
    void SetBeeper(std::function<void()> beeper) { beeper_ = std::move(beeper); }
    // Replaces the end of the process by halter (tests see the orderly exit so, and go on).
    void SetHalter(std::function<void()> halter) { halter_ = std::move(halter); }

    void Attach(TApplication& application) override { application_ = &application; }
    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form) override;
    void ReportError(const std::string& title, const std::string& message) override;
    void Run() override;
    void Terminate() override;
    void Beep() override;
    void Halt(TApplication& application) override;

private:
    // Tells the form of the control that got the keyboard focus.
    void FocusChanged(QWidget* now);

    TApplication* application_ = nullptr;
    QMetaObject::Connection focusTracking_;
    TReporter reporter_;
    std::function<void()> beeper_;
    std::function<void()> halter_;
};
