// The page's elements that show the forms and controls. Each peer is the element of one
// control: Sync() copies the control's properties onto it, and the user's input comes back
// through events.cpp into the control, every handler passing through its form's Dispatch.
#pragma once

#include "platform/forms.h"

#include <memory>

class TWebBackend;

// What every peer shares: its control, its element and the common properties.
class TDomPeer : public TPeer {
public:
    // Builds the element of kind inside the element of parent (null for a form).
    TDomPeer(TWebBackend& backend, TControl& control, const TDomPeer* parent, const char* kind);
    ~TDomPeer() override;
    TDomPeer(const TDomPeer&) = delete;
    TDomPeer& operator=(const TDomPeer&) = delete;

    TControl& Control() const { return control_; }
    TWebBackend& Backend() const { return backend_; }
    // Copies place, visibility, enabled state and font, then what the kind shows besides.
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

// A window: title bar with caption and close button, and its client area. It is shown only once
// its form's construction has ended.
class TFormPeer : public TDomPeer {
public:
    TFormPeer(TWebBackend& backend, TForm& form);
    // Lets the window appear from now on whenever its form is visible.
    void AllowShow();
    // The frame that the page draws around a window's client area: borders and title bar.
    static constexpr int kBorder = 4, kTitleHeight = 19;

protected:
    bool Shown() const override { return showAllowed_ && form_.Visible(); }
    void SyncContent() override;

private:
    TForm& form_;
    bool showAllowed_ = false;
};

// A canvas that shows its image's bitmap unscaled at the top-left corner.
class TImagePeer : public TDomPeer {
public:
    TImagePeer(TWebBackend& backend, TImage& image, const TDomPeer* parent);
    // Puts the bitmap's current content into the canvas before returning.
    void Repaint() override;

private:
    TImage& image_;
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

// Returns the peer that shows control inside the element of parent (null for a form).
std::unique_ptr<TDomPeer> MakePeer(TWebBackend& backend, TControl& control, const TDomPeer* parent);
