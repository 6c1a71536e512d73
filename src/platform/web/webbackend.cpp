#include "webbackend.h"

#include "dom.h"
#include "peers.h"

#include <emscripten.h>

#include <cstdio>

namespace {

// Gives control and everything below it their elements.
void AttachPeers(TWebBackend& backend, TControl& control, const TDomPeer* parent)
{
    std::unique_ptr<TDomPeer> peer = MakePeer(backend, control, parent);
    const TDomPeer* element = peer.get();
    control.SetPeer(std::move(peer));
    for (const auto& child : control.Controls()) AttachPeers(backend, *child, element);
}

} // namespace

void TWebBackend::FormCreated(TForm& form)
{
    AttachPeers(*this, form, nullptr);
}

void TWebBackend::ShowForm(TForm& form)
{
    if (auto* peer = dynamic_cast<TFormPeer*>(form.Peer())) peer->AllowShow();
}

void TWebBackend::ReportError(const std::string& title, const std::string& message)
{
    DomShowError(title, message);
}

void TWebBackend::Beep()
{
    DomBeep();
}

void TWebBackend::Halt(TApplication& application)
{
    application.DestroyForms();
    std::fflush(nullptr);
    // Ends the program where it stands, as the end of a process does: nothing after this
    // runs, not even the rest of the event handler that asked for it.
    emscripten_force_exit(0);
}

void TWebBackend::Deliver(const std::function<void()>& event)
{
    event();
    if (terminated_) Halt(*application_);
}
