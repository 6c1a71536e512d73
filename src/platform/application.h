// The application object: owns the forms, knows the main window, runs the
// event loop and reports errors that escape event handlers. The window
// system plugs in as a backend; without one the forms run headless.
#pragma once

#include "forms.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

// What the window system does for the application (the Qt layer provides it).
class TApplicationBackend {
public:
    virtual ~TApplicationBackend() = default;
    // Gives a newly built form and its controls their on-screen peers.
    virtual void FormCreated(TForm& form) = 0;
    // Shows a form whose construction has just ended and that is described as visible.
    virtual void ShowForm(TForm& form) = 0;
    // Reports an error message (already ending in a full stop) to the user.
    virtual void ReportError(const std::string& title, const std::string& message) = 0;
    // Runs the event loop until the application terminates.
    virtual void Run() = 0;
};

class TApplication {
public:
    TApplication();
    ~TApplication();

    void SetBackend(TApplicationBackend* backend) { backend_ = backend; }
    TApplicationBackend* Backend() const { return backend_; }

    // Builds a form of class T into ref: the reference is set before OnCreate
    // runs; the first form whose creation completes becomes the main form.
    template <class T>
    void CreateForm(T*& ref)
    {
        auto form = std::make_unique<T>();
        ref = form.get();
        forms_.push_back(std::move(form));
        Created(*ref);
    }

    TForm* MainForm() const { return mainForm_; }
    const std::string& Title() const { return title_; }
    // Sets the title from the program file's path: the name without folder
    // and extension, the first letter upper case and the rest lower.
    void SetTitleFromPath(const std::string& programPath);

    // Runs handler as an event handler: an error that escapes it is reported.
    template <class F>
    void Dispatch(F&& handler)
    {
        try {
            handler();
        } catch (const std::exception& e) {
            HandleException(e);
        }
    }
    // Reports an error that escaped an event handler, then resets the floating-point unit.
    void HandleException(const std::exception& e);

    void Run();
    // Destroys the forms, last created first.
    void DestroyForms();

private:
    void Created(TForm& form);

    TApplicationBackend* backend_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_ = "Patchjoin";
};

extern TApplication* Application;
