// The Win32 windows that show the forms and controls. Each peer shows one
// control: Sync() copies the control's properties onto its window, and the
// user's input goes back into the control, every handler it runs passing
// through the application's dispatch so that a fault is reported before
// control returns to Windows.
#pragma once

#include "fonts.h"
#include "window.h"

#include "platform/forms.h"

#include <windows.h>

#include <functional>

class TWinPeer : public TPeer {
public:
    TWinPeer(TControl& control, TFonts& fonts) : fonts_(fonts), control_(control) {}
    TControl& Control() const { return control_; }
    HWND Handle() const { return window_.Handle(); }
    // Returns the window that takes the keyboard focus for the control, or null.
    virtual HWND FocusWindow() const { return nullptr; }
    // Moves the keyboard focus to the control's window; Windows reports the move at once.
    void TakeFocus() override;
    // Handles a notification (WM_COMMAND code) from one of this peer's system controls.
    virtual void Notified(WORD) {}
    // Returns the peer that window belongs to, or null for a window not the program's.
    static TWinPeer* Of(HWND window);

protected:
    // Copies bounds (or the parent's inside, for alClient), visibility, enabled state and font.
    void SyncCommon();
    // Sets the window's text when it differs.
    static void SyncText(HWND window, const std::string& text);
    // Tells the control's form that the control got the keyboard focus.
    void FocusGot();
    // Runs handler as an event handler of the control's form; returns whether it ran to its end.
    bool Dispatch(const std::function<void()>& handler) { return control_.OwnerForm()->Dispatch(handler); }
    // Returns handler run inside the form's dispatch, which reports a fault before control
    // returns to Windows.
    TWindow::THandler Guarded(TWindow::THandler handler);
    // Handles WM_SETFOCUS and WM_GETDLGCODE of a system control that takes the focus.
    LRESULT FocusableMessage(const TWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

    TWindow window_;
    TFonts& fonts_;

private:
    TControl& control_;
};

// A top-level window; its client area shows the form's inside. It appears only once its form's
// construction has ended.
class TFormPeer : public TWinPeer {
public:
    TFormPeer(TForm& form, TFonts& fonts);
    void Sync() override;
    // Lets the window appear from now on whenever its form is visible.
    void AllowShow();

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    void Command(WPARAM wParam, LPARAM lParam);
    // Gives the keyboard focus to the form's active control, or to its first in tab order.
    void RestoreFocus();

    TForm& form_;
    bool created_ = false; // the window's own messages of its creation say nothing of the form
    bool showAllowed_ = false;
};

// A panel with a raised bevel one pixel wide.
class TPanelPeer : public TWinPeer {
public:
    TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts);
    void Sync() override { SyncCommon(); }
};

// Shows its image's bitmap unscaled at the top-left corner, through a 24-bit DIB.
class TImagePeer : public TWinPeer {
public:
    TImagePeer(TImage& image, HWND parent, TFonts& fonts);
    void Sync() override { SyncCommon(); }
    // Paints the bitmap's current content before returning.
    void Repaint() override;

private:
    void Paint(HDC dc);
    TImage& image_;
};

class TStaticTextPeer : public TWinPeer {
public:
    TStaticTextPeer(TStaticText& text, HWND parent, TFonts& fonts);
    void Sync() override;

private:
    TStaticText& text_;
};

class TButtonPeer : public TWinPeer {
public:
    TButtonPeer(TButton& button, HWND parent, TFonts& fonts);
    void Sync() override;
    HWND FocusWindow() const override { return Handle(); }
    void Notified(WORD code) override;

private:
    TButton& button_;
};

class TEditPeer : public TWinPeer {
public:
    TEditPeer(TEdit& edit, HWND parent, TFonts& fonts);
    void Sync() override;
    HWND FocusWindow() const override { return Handle(); }
    void Notified(WORD code) override;

private:
    TEdit& edit_;
};

// A spin edit: an edit field beside an up and a down arrow button. The arrows' press, repeat and
// release are the spin edit's rule; this peer holds the mouse, runs the repeat timer at the delay
// the spin edit asks for and shows the held arrow down.
class TSpinEditPeer : public TWinPeer {
public:
    TSpinEditPeer(TSpinEdit& spin, HWND parent, TFonts& fonts);
    void Sync() override;
    HWND FocusWindow() const override { return editor_.Handle(); }
    void Notified(WORD code) override;

private:
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr int kArrowWidth = 15;

    LRESULT EditorMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ArrowMessage(int direction, UINT message, WPARAM wParam, LPARAM lParam);
    void PaintArrow(int direction);
    // Shows the held arrow down and runs the repeat timer while the spin edit holds an arrow.
    void SyncArrows();
    TWindow& ArrowOf(int direction) { return direction > 0 ? up_ : down_; }

    TSpinEdit& spin_;
    TWindow editor_;
    TWindow up_;
    TWindow down_;
    int shownArrow_ = 0;  // the arrow shown down
    int timerDelay_ = 0;  // the repeat timer's delay in ms, 0 while it does not run
    wchar_t decimalSeparator_ = L'.';
};
