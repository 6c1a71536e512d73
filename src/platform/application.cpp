#include "application.h"

#include "arith.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>

TApplication* Application = nullptr;

namespace {

// Ends the process with exit code 0 at once. Nothing else needs finishing; unwinding or a window
// system's own teardown, from the middle of an event handler, would only run back through the
// frames of the windows just destroyed and risk a crash.
[[noreturn]] void EndProcessNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

void TApplicationBackend::EndProcess()
{
    EndProcessNow();
}

TApplication::TApplication() { Application = this; }

TApplication::~TApplication()
{
    DestroyForms();
    if (Application == this) Application = nullptr;
}

void TApplication::SetBackend(TApplicationBackend* backend)
{
    backend_ = backend;
    if (backend_) backend_->Attach(*this);
}

void TApplication::SetTitleFromPath(const std::string& programPath)
{
    std::string name = programPath.substr(programPath.find_last_of('/') + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    for (size_t i = 0; i < name.size(); ++i)
        name[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(name[i]))
                                           : std::tolower(static_cast<unsigned char>(name[i])));
    title_ = name;
}

void TApplication::Created(TForm& form)
{
    form.SetOwner(this);
    if (backend_) AttachPeers(form, *backend_);
    if (form.OnCreate) Dispatch([&] { form.OnCreate(&form); });
    form.ConstructionEnded();
    if (!mainForm_) mainForm_ = &form;
}

bool TApplication::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::bad_alloc& e) {
        if (!backend_) throw; // without a window to show it in, the caller says it and ends
        HandleException(e);
        return false;
    } catch (const std::exception& e) {
        HandleException(e);
        return false;
    }
}

void TApplication::HandleException(const std::exception& e)
{
    ++faultCount_;
    const std::string message = std::string(e.what()) + ".";
    if (backend_) {
        waitingErrors_.push_back(message);
        ShowWaitingErrors();
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    InitFPU();
}

void TApplication::ShowWaitingErrors()
{
    // A box that waits for the user runs the window system's events meanwhile: an error among
    // them joins the queue, shown by this loop once the open box is closed.
    while (!errorBoxOpen_ && !waitingErrors_.empty()) {
        const std::string message = waitingErrors_.front();
        waitingErrors_.pop_front();
        errorBoxOpen_ = true;
        errorBoxOpen_ = !backend_->ReportError(title_, message);
    }
}

void TApplication::ErrorBoxClosed()
{
    errorBoxOpen_ = false;
    ShowWaitingErrors();
    if (haltAfterBox_ && !errorBoxOpen_) Halt();
}

int TApplication::Start(TApplicationBackend& backend, const std::string& programPath,
                        const std::function<void()>& createForms)
{
    InitFPU();
    SetTitleFromPath(programPath);
    SetBackend(&backend);
    if (!Dispatch(createForms) && !mainForm_) {
        // Nothing to show: the program ends once the user has read why.
        haltAfterBox_ = errorBoxOpen_;
        return 1;
    }
    Run();
    return 0;
}

void TApplication::OpenLink(const std::string& fragment)
{
    if (!errorBoxOpen_ && OnOpenLink) Dispatch([&] { OnOpenLink(fragment); });
}

void TApplication::Run()
{
    if (mainForm_) mainForm_->SetVisible(true);
    if (backend_) backend_->Run();
}

void TApplication::Terminate()
{
    if (backend_) backend_->Terminate();
}

void TApplication::Beep()
{
    if (backend_) backend_->Beep();
}

char32_t TApplication::DecimalSeparator() const
{
    return backend_ ? backend_->DecimalSeparator() : U'.';
}

void TApplication::Halt()
{
    if (halter_) return halter_();
    DestroyForms();
    if (backend_) return backend_->EndProcess();
    EndProcessNow();
}

void TApplication::DestroyForms()
{
    mainForm_ = nullptr;
    destroying_ = true;
    while (!forms_.empty()) forms_.pop_back();
    destroying_ = false;
}
