#include "peers.h"

#include "dom.h"

#include <stdexcept>
#include <type_traits>

TDomPeer::TDomPeer(TWebBackend& backend, TControl& control, const TDomPeer* parent, const char* kind)
    : backend_(backend), control_(control)
{
    DomCreate(this, parent, kind, control.Name());
}

TDomPeer::~TDomPeer() { DomRemove(this); }

void TDomPeer::Sync()
{
    DomPlace(this, control_.Place(), Shown(), control_.Enabled());
    DomFont(this, control_.Font());
    SyncContent();
}

void TDomPeer::TakeFocus() { DomFocus(this); }

TFormPeer::TFormPeer(TWebBackend& backend, TForm& form) : TDomPeer(backend, form, nullptr, "form"), form_(form)
{
    // The page draws the frame inside the window's rectangle, as Windows does: Left, Top,
    // Width and Height are the frame's, the client area lies within.
    form.SetFrameExtents(2 * kBorder, 2 * kBorder + kTitleHeight);
}

void TFormPeer::AllowShow()
{
    showAllowed_ = true;
    Sync();
}

void TFormPeer::SyncContent()
{
    DomText(this, form_.Caption());
    DomWhite(this, form_.Color() == TColor::clWhite);
}

TImagePeer::TImagePeer(TWebBackend& backend, TImage& image, const TDomPeer* parent)
    : TDomPeer(backend, image, parent, "image"), image_(image) {}

void TImagePeer::Repaint()
{
    if (!image_.HasPicture()) return;
    const TBitmap& bitmap = image_.Bitmap();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    DomPaint(this, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine());
}

template <class T>
TTextPeer<T>::TTextPeer(TWebBackend& backend, T& control, const TDomPeer* parent, const char* kind)
    : TDomPeer(backend, control, parent, kind), typed_(control) {}

template <class T>
void TTextPeer<T>::SyncContent()
{
    DomTabIndex(this, typed_.CanFocus() ? typed_.TabOrder() : -1);
    if constexpr (std::is_base_of_v<TEdit, T>) DomText(this, typed_.Text());
    else DomText(this, typed_.Caption());
}

template class TTextPeer<TStaticText>;
template class TTextPeer<TButton>;
template class TTextPeer<TEdit>;

TSpinEditPeer::TSpinEditPeer(TWebBackend& backend, TSpinEdit& spin, const TDomPeer* parent)
    : TTextPeer<TEdit>(backend, spin, parent, "spinedit"), spin_(spin) {}

void TSpinEditPeer::SyncContent()
{
    TTextPeer<TEdit>::SyncContent();
    DomArrows(this, spin_.HeldArrow(), spin_.RepeatDelay());
}

std::unique_ptr<TDomPeer> MakePeer(TWebBackend& backend, TControl& control, const TDomPeer* parent)
{
    // The first class that matches decides, so every class comes before its base:
    // a spin edit is an edit too.
    if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<TFormPeer>(backend, *form);
    if (auto* spin = dynamic_cast<TSpinEdit*>(&control)) return std::make_unique<TSpinEditPeer>(backend, *spin, parent);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TTextPeer<TEdit>>(backend, *edit, parent, "edit");
    if (auto* button = dynamic_cast<TButton*>(&control))
        return std::make_unique<TTextPeer<TButton>>(backend, *button, parent, "button");
    if (auto* text = dynamic_cast<TStaticText*>(&control))
        return std::make_unique<TTextPeer<TStaticText>>(backend, *text, parent, "text");
    if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<TImagePeer>(backend, *image, parent);
    if (dynamic_cast<TPanel*>(&control)) return std::make_unique<TDomPeer>(backend, control, parent, "panel");
    throw std::logic_error("no element for control " + control.Name());
}
