// The application object: owns the forms, knows the main window, runs the
// event loop and reports errors that escape event handlers. The window
// system plugs in as a backend; without one the forms run headless.
#pragma once

#include "forms.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

class TApplication;

// What the window system does for the application (the Qt layer provides it).
class TApplicationBackend {
public:
    virtual ~TApplicationBackend() = default;
    // Learns the application it serves (from SetBackend); it outlives the backend's use.
    virtual void Attach(TApplication& /*application*/) {}
    // Gives a newly built form and its controls their on-screen peers.
    virtual void FormCreated(TForm& form) = 0;
    // Shows a form whose construction has just ended and that is described as visible.
    virtual void ShowForm(TForm& form) = 0;
    // Reports an error message (already ending in a full stop) to the user.
    virtual void ReportError(const std::string& title, const std::string& message) = 0;
    // Runs the event loop until the application terminates.
    virtual void Run() = 0;
    // Makes the event loop end after the event in hand.
    virtual void Terminate() = 0;
    // Sounds the warning beep of a refused key.
    virtual void Beep() = 0;
    // The last step of the orderly exit: destroys the application's forms (DestroyForms) and
    // ends the process with exit code 0. Returns only where a test stands in for the window system.
    virtual void Halt(TApplication& application) = 0;
};

class TApplication : public TFormOwner {
public:
    TApplication();
    ~TApplication();

    void SetBackend(TApplicationBackend* backend);
    TApplicationBackend* Backend() const { return backend_; }

    // Builds a form of class T into ref: the reference holds the form's address
    // before its construction begins, so the form's own code may use it; the
    // first form whose creation completes becomes the main form.
    template <class T>
    void CreateForm(T*& ref)
    {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        forms_.reserve(forms_.size() + 1); // nothing can fail between construction and ownership
        void* storage = ::operator new(sizeof(T));
        ref = static_cast<T*>(storage);
        try {
            forms_.emplace_back(new (storage) T());
        } catch (...) {
            ::operator delete(storage);
            ref = nullptr;
            throw;
        }
        Created(*ref);
    }

    TForm* MainForm() const override { return mainForm_; }
    const std::string& Title() const { return title_; }
    // Sets the title from the program file's path: the name without folder
    // and extension, the first letter upper case and the rest lower.
    void SetTitleFromPath(const std::string& programPath);

    // Runs handler as an event handler: an error that escapes it is reported.
    // Returns whether the handler ran to its end.
    bool Dispatch(const std::function<void()>& handler) override;
    // Reports an error that escaped an event handler, then resets the floating-point unit.
    void HandleException(const std::exception& e);
    // Returns how many errors have been reported so far.
    int FaultCount() const { return faultCount_; }

    void Run();
    // Ends the event loop after the event in hand; the main form's closing does this.
    void Terminate() override;
    // Sounds the warning beep.
    void Beep() override;
    // The orderly exit: the forms are destroyed and the process ends with exit code 0, both
    // done by the window system; without one, here. Returns only where a test stands in for it.
    void Halt();
    // Destroys the forms, last created first.
    void DestroyForms();
    // Returns whether the forms are being destroyed (their windows' last events are then ignored).
    bool DestroyingForms() const override { return destroying_; }

private:
    void Created(TForm& form);

    TApplicationBackend* backend_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    int faultCount_ = 0;
    bool destroying_ = false;
    std::string title_ = "Patchjoin";
};

extern TApplication* Application;
