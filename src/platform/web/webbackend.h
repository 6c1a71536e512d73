// The window system of the application: the browser's page. The browser runs the event loop;
// each event of the page enters the program through Deliver and returns to the browser.
#pragma once

#include "platform/application.h"

#include <functional>
#include <string>

class TWebBackend : public TApplicationBackend {
public:
    void Attach(TApplication& application) override { application_ = &application; }
    void FormCreated(TForm& form) override;
    void ShowForm(TForm& form) override;
    // Opens the page's modal error box and returns at once; the page takes no other input
    // until the user has closed it.
    void ReportError(const std::string& title, const std::string& message) override;
    // Returns at once: from now on the browser's own event loop runs the program.
    void Run() override {}
    void Terminate() override { terminated_ = true; }
    void Beep() override;
    // Destroys the forms, so that both windows go, and ends the program: the page says so.
    void Halt(TApplication& application) override;

    // Runs one event of the page; when it terminated the application, the orderly exit follows.
    void Deliver(const std::function<void()>& event);
    // Returns the application served.
    TApplication& Application() const { return *application_; }

private:
    TApplication* application_ = nullptr;
    bool terminated_ = false;
};
