// The window system of the application: Win32.
#pragma once

#include "fonts.h"

#include "platform/application.h"

class TWin32Backend : public TApplicationBackend {
public:
    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form) override;
    // Shows the modal error box; the program's windows take no input while it is open.
    void ReportError(const std::string& title, const std::string& message) override;
    void Run() override;
    void Terminate() override;
    void Beep() override;
    // Destroys the forms' windows, then ends the process with exit code 0 at once.
    void Halt(TApplication& application) override;

private:
    TFonts fonts_; // outlives the forms' windows, which use the fonts
};
