// The page's elements that show the forms and controls. Each peer is the element of one
// control: Sync() copies the control's properties onto it, and the user's input comes back
// through events.cpp to the models' entry points.
#pragma once

#include "platform/forms.h"
#include "platform/shell.h"

#include <utility>
#include <vector>

class TWebBackend;

// What every peer shares: its control, its element and the common properties.
class TDomPeer : public TPeer {
public:
    // Builds the element of kind (see DomCreate) inside the element of parent (null for a form).
    TDomPeer(TWebBackend& backend, TControl& control, const TDomPeer* parent, const char* kind);
    ~TDomPeer() override;
    TDomPeer(const TDomPeer&) = delete;
    TDomPeer& operator=(const TDomPeer&) = delete;

    TControl& Control() const { return control_; }
    TWebBackend& Backend() const { return backend_; }
    // Copies place, visibility, enabled state, font and label, then what the kind shows besides.
    void Sync() override;
    void TakeFocus() override;

protected:
    // Returns whether the element is to be seen now.
    virtual bool Shown() const { return control_.Visible(); }
    // Copies what only this kind of control shows.
    virtual void SyncContent() {}

private:
    TWebBackend& backend_;
    TControl& control_;
};

// A window: a frame with a title bar (caption, close button) around its client area.
class TFormPeer : public TDomPeer {
public:
    TFormPeer(TWebBackend& backend, TForm& form);
    // The frame that the page draws around a window's client area (index.html's .window):
    // borders and title bar, within the window's rectangle.
    static constexpr int kBorder = 4, kTitleHeight = 19;
    // The room the page has for the window, in device pixels (page.js fitRooms).
    TRect Room() const override;

protected:
    bool Shown() const override { return form_.Showing(); }
    void SyncContent() override;

private:
    TForm& form_;
};

// A canvas that shows its image's bitmap unscaled at the top-left corner.
class TImagePeer : public TDomPeer {
public:
    TImagePeer(TWebBackend& backend, TImage& image, const TDomPeer* parent);
    // Puts the bitmap's current content into the canvas before returning.
    void Repaint() override;
    // Opens the page's menu (role "menu", each submenu one of its own) at (X, Y) of the canvas's
    // pixels; the page passes the choice back (events.cpp) once it closes.
    void ShowPopupMenu(TPopupMenu& menu, double X, double Y) override;
    // The page's menu closed: chosen is the item's number in TPopupMenu::Paths, or -1 for none.
    void PopupMenuClosed(int chosen);
    // Keeps a file of a drop, which the page passes one by one (events.cpp).
    void FileDropped(TChosenFile file) { dropped_.push_back(std::move(file)); }
    // Returns the drop's files, in the order they came, and forgets them.
    std::vector<TChosenFile> TakeDropped() { return std::exchange(dropped_, {}); }

protected:
    // Shows the image's cursor on the canvas.
    void SyncContent() override;

private:
    TImage& image_;
    std::vector<TChosenFile> dropped_;
    TPopupMenu* menu_ = nullptr; // the menu the page shows
};

// A static text, button or edit: the element shows the control's caption or text.
template <class T>
class TTextPeer : public TDomPeer {
public:
    TTextPeer(TWebBackend& backend, T& control, const TDomPeer* parent, const char* kind);

protected:
    void SyncContent() override;

private:
    T& typed_;
};

// A spin edit: its text field, and two arrows whose held state and repeat timer follow the model.
class TSpinEditPeer : public TTextPeer<TEdit> {
public:
    TSpinEditPeer(TWebBackend& backend, TSpinEdit& spin, const TDomPeer* parent);

protected:
    void SyncContent() override;

private:
    TSpinEdit& spin_;
};

// A slider: an input of type range with its label, which holds the slider's caption.
class TSliderPeer : public TDomPeer {
public:
    TSliderPeer(TWebBackend& backend, TSlider& slider, const TDomPeer* parent);

protected:
    void SyncContent() override;

private:
    TSlider& slider_;
};
