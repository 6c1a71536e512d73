// The window system of the application: Qt Widgets.
#pragma once

#include "platform/application.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    std::unique_ptr<TPeer> MakeForm(TForm& form) override;
    std::unique_ptr<TPeer> MakePanel(TPanel& panel, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeImage(TImage& image, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& text, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeButton(TButton& button, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& spin, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSlider(TSlider& slider, TPeer& parent) override;
    void SetTabSequence(const std::vector<TControl*>& order) override;
    // Shows the modal message box and returns when the user has closed it.
    bool ReportError(const std::string& title, const std::string& message) override;
    void Run() override;
    void Terminate() override;
    void Beep() override;
    char32_t DecimalSeparator() const override;
    TRect WorkArea() const override;
    // Shows Qt's file dialog for kind, modal: chosen runs before the call returns, and not on a cancel.
    void ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen) override;
    // Shows Qt's save dialog with suggestedName and kind's first extension as the default suffix.
    void ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                          std::function<void(const std::string&)> chosen) override;
    // Puts the bitmap's exact pixels on Qt's clipboard, with png as the PNG form others ask for.
    bool CopyPicture(const TBitmap& bitmap, const std::string& png) override;
    // Puts text (UTF-8) on Qt's clipboard.
    bool CopyText(const std::string& text) override;
    // Returns the folder of the program's executable, as Qt finds it.
    std::string ProgramFolder() const override;

private:
    QMetaObject::Connection focusTracking_;
    TReporter reporter_;
    std::function<void()> beeper_;
};
