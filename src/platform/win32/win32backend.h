// The window system of the application: Win32.
#pragma once

#include "fonts.h"

#include "platform/application.h"

class TWin32Backend : public TApplicationBackend {
public:
    std::unique_ptr<TPeer> MakeForm(TForm& form) override;
    std::unique_ptr<TPeer> MakePanel(TPanel& panel, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeImage(TImage& image, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& text, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeButton(TButton& button, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& spin, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSlider(TSlider& slider, TPeer& parent) override;
    // Stacks the controls in this order: the dialog manager's Tab key follows the stacking order.
    void SetTabSequence(const std::vector<TControl*>& order) override;
    // Shows the modal error box and returns when the user has closed it; the program's windows
    // take no input while it is open.
    bool ReportError(const std::string& title, const std::string& message) override;
    void Run() override;
    void Terminate() override;
    void Beep() override;
    char32_t DecimalSeparator() const override;
    TRect WorkArea() const override;
    void Attach(TApplication& application) override { application_ = &application; }

    // The shell: the common dialogs, modal to the active form and holding back the others; the
    // clipboard.
    void ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen) override;
    void ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                          std::function<void(const std::string&)> chosen) override;
    bool CopyPicture(const TBitmap& bitmap, const std::string& png) override;
    bool CopyText(const std::string& text) override;
    // Returns the folder of the program's .exe.
    std::string ProgramFolder() const override;

private:
    // Returns the program's window that owns a dialog or the clipboard: the active one, else the
    // main form's, else none.
    HWND OwnerWindow() const;

    TFonts fonts_; // outlives the forms' windows, which use the fonts
    TApplication* application_ = nullptr;
};
