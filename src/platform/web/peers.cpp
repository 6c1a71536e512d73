/*
 * Mirrors the models' controls onto elements of the page, each peer passing its own address to the
 * Dom functions to say which element is meant. The element is created in the constructor and
 * removed in the destructor. Sync pushes the common properties and then lets SyncContent,
 * overridden per kind, add the rest; an image's pixels go separately through Repaint. A popup menu
 * is a round trip: ShowPopupMenu sends it as text and remembers it, and PopupMenuClosed turns the
 * returned line number back into an item.
 */
#include "peers.h"

#include "dom.h"

#include "platform/menus.h"
#include "platform/slider.h"

#include <type_traits>
#include <utility>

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
    DomLabel(this, control_.Label() ? control_.Label()->Name() : std::string());
    DomName(this, control_.AccessibleName());
    SyncContent();
}

void TDomPeer::TakeFocus() { DomFocus(this); }

// The frame takes 2 * 4 = 8 pixels of the width and 8 + 19 = 27 of the height, so a 200 x 100
// window keeps a client area of 192 x 73.
TFormPeer::TFormPeer(TWebBackend& backend, TForm& form) : TDomPeer(backend, form, nullptr, "form"), form_(form)
{
    // Left, Top, Width and Height are the frame's, as on Windows; the client area lies within.
    form.SetFrameExtents(2 * kBorder, 2 * kBorder + kTitleHeight);
    DomClosesOnEscape(this, form.ClosesOnEscape()); // before the first Sync, which may show it
    DomKeptInFront(this, form.KeptInFront());
    DomFillsRoom(this, form.FillsRoom());
}

TRect TFormPeer::Room() const { return DomRoom(this); }

void TFormPeer::SyncContent()
{
    DomClosesOnEscape(this, form_.ClosesOnEscape());
    DomKeptInFront(this, form_.KeptInFront());
    DomFillsRoom(this, form_.FillsRoom());
    DomText(this, form_.Caption());
    DomWhite(this, form_.Color() == TColor::clWhite);
}

TImagePeer::TImagePeer(TWebBackend& backend, TImage& image, const TDomPeer* parent)
    : TDomPeer(backend, image, parent, "image"), image_(image) {}

void TImagePeer::SyncContent()
{
    const TCursor cursor = image_.Cursor();
    DomCursor(this, cursor == TCursor::Grab ? "grab" : cursor == TCursor::Move ? "move" : "");
}

void TImagePeer::Repaint()
{
    // An expose from the page can come before there is a picture, and an empty bitmap has no row 0
    // to point at.
    if (!image_.HasPicture()) return;
    const TBitmap& bitmap = image_.Bitmap();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    DomPaint(this, bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine());
}

void TImagePeer::ShowPopupMenu(TPopupMenu& menu, double X, double Y)
{
    menu_ = &menu;
    // One line an item in the order of TPopupMenu::Paths: the page reports the chosen line's number.
    std::string lines;
    for (const TMenuPath& path : menu.Paths()) {
        const TMenuItem& item = *menu.At(path);
        if (!lines.empty()) lines += '\n';
        // A checked, disabled radio item "Fine" with key text "F" one submenu deep becomes ">rxd",
        // tab, "Fine", tab, "F".
        lines += std::string(path.size() - 1, '>');
        if (item.Separator) lines += 's';
        else if (item.IsSubmenu()) lines += 'm';
        else if (item.IsRadio()) lines += 'r';
        else if (item.CheckItem) lines += 'c';
        lines += std::string(item.Checked ? "x" : "") + (item.Enabled ? "" : "d");
        lines += '\t' + item.Caption + '\t' + item.KeyText;
    }
    DomPopup(this, X, Y, lines);
}

void TImagePeer::PopupMenuClosed(int chosen)
{
    // Clearing menu_ before the handler runs lets that handler open another menu, and makes a
    // second close report do nothing.
    TPopupMenu* menu = std::exchange(menu_, nullptr);
    if (!menu) return;
    const std::vector<TMenuPath> paths = menu->Paths();
    // The number fits only while Paths gives the same order as when the menu was shown; -1 or a
    // number past the end dismisses.
    if (chosen >= 0 && chosen < static_cast<int>(paths.size())) menu->ChooseAt(paths[static_cast<size_t>(chosen)]);
    else menu->Dismiss();
}

template <class T>
TTextPeer<T>::TTextPeer(TWebBackend& backend, T& control, const TDomPeer* parent, const char* kind)
    : TDomPeer(backend, control, parent, kind), typed_(control) {}

template <class T>
void TTextPeer<T>::SyncContent()
{
    if constexpr (std::is_base_of_v<TEdit, T>) DomText(this, typed_.Text());
    else DomText(this, typed_.Caption());
}

// The template's members are defined in this file, so each control type used elsewhere needs its
// instantiation here to link.
template class TTextPeer<TStaticText>;
template class TTextPeer<TButton>;
template class TTextPeer<TEdit>;

TSpinEditPeer::TSpinEditPeer(TWebBackend& backend, TSpinEdit& spin, const TDomPeer* parent)
    : TTextPeer<TEdit>(backend, spin, parent, "spinedit"), spin_(spin) {}

void TSpinEditPeer::SyncContent()
{
    TTextPeer<TEdit>::SyncContent();
    DomPlacePart(this, 0, spin_.FieldPlace());
    // Part 0 is the field, 1 the up arrow and -1 the down arrow, the same directions
    // pj_arrow_press passes back.
    for (int direction : {1, -1}) DomPlacePart(this, direction, spin_.ArrowPlace(direction));
    DomArrows(this, spin_.HeldArrow(), spin_.RepeatDelay());
    DomSpinRange(this, spin_.MinValue(), spin_.MaxValue(), spin_.Value());
}

TSliderPeer::TSliderPeer(TWebBackend& backend, TSlider& slider, const TDomPeer* parent)
    : TDomPeer(backend, slider, parent, "slider"), slider_(slider) {}

void TSliderPeer::SyncContent()
{
    DomText(this, slider_.Caption());
    DomSlider(this, slider_.MinValue(), slider_.LastValue(), slider_.Step(), slider_.Value());
}
