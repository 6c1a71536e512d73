// The window system of the application: the browser's page. The browser runs the event loop;
// each event of the page enters the program through Deliver and returns to the browser.
#pragma once

#include "platform/application.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWebBackend : public TApplicationBackend {
public:
    // Learns the application, and gives the page's own texts the program's fallback fonts.
    void Attach(TApplication& application) override;
    std::unique_ptr<TPeer> MakeForm(TForm& form) override;
    std::unique_ptr<TPeer> MakePanel(TPanel& panel, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeImage(TImage& image, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& text, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeButton(TButton& button, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer& parent) override;
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& spin, TPeer& parent) override;
    void SetTabSequence(const std::vector<TControl*>& order) override;
    // Opens the page's modal error box and returns at once: the box stays open, and the page
    // takes no other input, until the user closes it (ErrorBoxClosed).
    bool ReportError(const std::string& title, const std::string& message) override;
    // Returns at once: from now on the browser's own event loop runs the program.
    void Run() override {}
    void Terminate() override { terminated_ = true; }
    void Beep() override;
    char32_t DecimalSeparator() const override;
    // The page says that the program has ended, and the program stops where it stands.
    void EndProcess() override;

    // Runs one event of the page; when it terminated the application, the orderly exit follows.
    void Deliver(const std::function<void()>& event);
    // The user closed the error box.
    void ErrorBoxClosed();

private:
    TApplication* application_ = nullptr;
    bool terminated_ = false;
};
