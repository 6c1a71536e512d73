#include "webbackend.h"

#include "dom.h"
#include "peers.h"

#include <emscripten.h>

namespace {

// Returns the element peer of a control's peer.
TDomPeer& Element(TPeer& peer) { return dynamic_cast<TDomPeer&>(peer); }

} // namespace

void TWebBackend::Attach(TApplication& application)
{
    application_ = &application;
    DomFallbackFonts();
}

std::unique_ptr<TPeer> TWebBackend::MakeForm(TForm& form) { return std::make_unique<TFormPeer>(*this, form); }

std::unique_ptr<TPeer> TWebBackend::MakePanel(TPanel& panel, TPeer& parent)
{
    return std::make_unique<TDomPeer>(*this, panel, &Element(parent), "panel");
}

std::unique_ptr<TPeer> TWebBackend::MakeImage(TImage& image, TPeer& parent)
{
    return std::make_unique<TImagePeer>(*this, image, &Element(parent));
}

std::unique_ptr<TPeer> TWebBackend::MakeStaticText(TStaticText& text, TPeer& parent)
{
    return std::make_unique<TTextPeer<TStaticText>>(*this, text, &Element(parent), "text");
}

std::unique_ptr<TPeer> TWebBackend::MakeButton(TButton& button, TPeer& parent)
{
    return std::make_unique<TTextPeer<TButton>>(*this, button, &Element(parent), "button");
}

std::unique_ptr<TPeer> TWebBackend::MakeEdit(TEdit& edit, TPeer& parent)
{
    return std::make_unique<TTextPeer<TEdit>>(*this, edit, &Element(parent), "edit");
}

std::unique_ptr<TPeer> TWebBackend::MakeSpinEdit(TSpinEdit& spin, TPeer& parent)
{
    return std::make_unique<TSpinEditPeer>(*this, spin, &Element(parent));
}

std::unique_ptr<TPeer> TWebBackend::MakeSlider(TSlider& slider, TPeer& parent)
{
    return std::make_unique<TSliderPeer>(*this, slider, &Element(parent));
}

void TWebBackend::SetTabSequence(const std::vector<TControl*>& order)
{
    // The page moves the focus by the form's own sequence (events.cpp); the elements' order
    // serves the browser where no control has the focus yet.
    for (size_t i = 0; i < order.size(); ++i) DomTabIndex(&Element(*order[i]->Peer()), static_cast<int>(i) + 1);
}

bool TWebBackend::ReportError(const std::string& title, const std::string& message)
{
    DomShowError(this, title, message);
    return false;
}

void TWebBackend::ErrorBoxClosed()
{
    application_->ErrorBoxClosed();
}

void TWebBackend::Beep() { DomBeep(); }

char32_t TWebBackend::DecimalSeparator() const { return DomDecimalSeparator(); }
TRect TWebBackend::WorkArea() const { return DomDesktopArea(); }

bool TWebBackend::NarrowScreen() const { return DomNarrowScreen(); }

void TWebBackend::EndProcess()
{
    DomEnded();
    // Stops the program where it stands, as the end of a process does: nothing after this runs,
    // not even the rest of the event handler that asked for it.
    emscripten_force_exit(0);
}

void TWebBackend::Deliver(const std::function<void()>& event)
{
    event();
    if (terminated_) application_->Halt();
}
