// The application object: owns the forms, knows the main window, runs the
// event loop and reports errors that escape event handlers. A window system
// plugs in as a backend (TApplicationBackend); without one the forms run
// headless.
#pragma once

#include "forms.h"
#include "shell.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

class TApplication;

// What a window system does for the application: the backend (qt/, win32/, web/) implements
// this and nothing that decides how the program behaves. The models decide: which peer each
// control gets and the tab sequences (AttachPeers), when a form may show (TForm::Showing), where
// each control lies (TControl::Place, a spin edit's parts), which font stands in for a missing
// one (TFont::FallbackFamilies), which focus moves leave an edit (TControl::FocusReceived),
// what the keys and the arrows of a spin edit do and which key presses type a character
// (TSpinEdit::KeyPressed, TypedCharacter), what closing a form does (TForm::Close), how an
// error is reported, one box at a time, and the orderly exit (TApplication). The backend maps
// those onto its toolkit: it makes the peers, passes the user's input plainly to the models'
// entry points (which run their handlers through the form's Dispatch and take no input while
// the error box is open, see forms.h), shows the error box, runs or joins the event loop, and
// ends the process. The start is the same for all (TApplication::Start).
//
// A backend need not block. Run may return at once where the event loop is someone else's (a
// browser's); the application object must then outlive main. ReportError may return while its
// box is still open: the handler that failed has ended by then, and the box's OK calls
// ErrorBoxClosed. The application shows one box at a time: an error that comes while one is
// open waits for its OK.
class TApplicationBackend : public TPeerFactory, public TShell {
public:
    // Learns the application it serves (from SetBackend); it outlives the backend's use.
    virtual void Attach(TApplication& /*application*/) {}
    // Shows the error box: the error icon, message (already ending in a full stop), an OK button,
    // title as the caption; modal. Returns true when the user has closed it already (the backend
    // waited for it), false when it stays open until the backend calls ErrorBoxClosed.
    virtual bool ReportError(const std::string& title, const std::string& message) = 0;
    // Runs the event loop until the application terminates, or returns at once where the event
    // loop is not the program's to run.
    virtual void Run() = 0;
    // Makes the event loop end after the event in hand, the orderly exit following; where Run
    // returned at once, the backend runs TApplication::Halt once the event in hand is done.
    virtual void Terminate() = 0;
    // Sounds the warning beep of a refused key.
    virtual void Beep() = 0;
    // Returns the system's decimal separator (the character a spin edit takes beside the digits).
    virtual char32_t DecimalSeparator() const = 0;
    // Returns the part of the screen where windows go (without task bars), in the frame of the
    // forms' Left and Top; empty where the window system does not say.
    virtual TRect WorkArea() const { return {}; }
    // The last step of the orderly exit, after the forms and their windows are gone: ends the
    // process with exit code 0 at once, and never returns to the program's code. A backend whose
    // windows outlive the process (a page) says first that the program has ended.
    virtual void EndProcess();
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

    // The program's start on a window system, the same on all of them: sets up the
    // floating-point unit, takes the title from the program file's path and the backend,
    // creates the forms through createForms as an event handler (a failure is reported in the
    // error box as any other) and runs the event loop (Run). Returns the process's exit code:
    // 0, or 1 when the creation failed before there was a main form; where the box stays open
    // beyond this, its OK ends the program instead (Halt).
    int Start(TApplicationBackend& backend, const std::string& programPath, const std::function<void()>& createForms);
    // Sets the title from the program file's path: the name without folder
    // and extension, the first letter upper case and the rest lower.
    void SetTitleFromPath(const std::string& programPath);
    // The program's arguments after the window system took its own (argv[1..], as UTF-8): the
    // backend sets them before Start; `patchjoin FILE.cpt` opens that net.
    void SetArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }
    const std::vector<std::string>& Arguments() const { return arguments_; }

    // Entry point: the page's address holds fragment (without "#", percent-encoded as the address
    // holds it), at the page's start and whenever the user changes it; OnOpenLink runs inside
    // Dispatch, unless the error box is open.
    void OpenLink(const std::string& fragment);
    // Restores the state a link's fragment holds (the view sets it).
    std::function<void(const std::string& fragment)> OnOpenLink;

    // Runs handler as an event handler: an error that escapes it is reported; without a
    // backend, running out of memory is left to the caller. Returns whether the handler ran to its end.
    bool Dispatch(const std::function<void()>& handler) override;
    // Reports an error that escaped an event handler (in the error box, or after the open one
    // has been closed), then resets the floating-point unit.
    void HandleException(const std::exception& e);
    // Returns how many errors have been reported so far.
    int FaultCount() const { return faultCount_; }
    // Returns whether the error box is open; the forms take no input meanwhile.
    bool ErrorBoxOpen() const override { return errorBoxOpen_; }
    // The backend's error box that stayed open after ReportError has been closed: the next
    // waiting error, if any, is shown.
    void ErrorBoxClosed();

    // Makes the main form visible and runs the event loop (the backend's Run).
    void Run();
    // Ends the event loop after the event in hand; the main form's closing does this.
    void Terminate() override;
    // Sounds the warning beep.
    void Beep() override;
    // Returns the system's decimal separator from the backend; '.' without one.
    char32_t DecimalSeparator() const override;
    // The orderly exit: the forms are destroyed and the process ends with exit code 0 (the
    // backend's EndProcess). Returns only where a halter stands in for it.
    void Halt();
    // Replaces the whole orderly exit by halter: the forms stay and Halt returns, as a test
    // that clicks Exit needs. Null restores the real exit.
    void SetHalter(std::function<void()> halter) { halter_ = std::move(halter); }
    // Destroys the forms, last created first.
    void DestroyForms();
    // Returns whether the forms are being destroyed (their windows' last events are then ignored).
    bool DestroyingForms() const override { return destroying_; }

private:
    void Created(TForm& form);
    // Shows the waiting errors one box after the other, until one stays open or none is left.
    void ShowWaitingErrors();

    TApplicationBackend* backend_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    int faultCount_ = 0;
    bool errorBoxOpen_ = false;
    std::deque<std::string> waitingErrors_;
    bool haltAfterBox_ = false; // the forms' creation failed without a main form
    bool destroying_ = false;
    std::function<void()> halter_;
    std::string title_ = "Patchjoin";
    std::vector<std::string> arguments_;
};

extern TApplication* Application;
