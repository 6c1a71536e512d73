// The Win32 windows that show the forms and controls. Each peer shows one
// control: Sync() copies the control's properties onto its window, and the
// user's input goes back plainly into the control's entry points, which run
// their handlers through the form's dispatch: a fault is reported there,
// before control returns to Windows. This file: what every peer shares, and
// the peers of the plain system controls (static texts, buttons, edits).
#pragma once

#include "fonts.h"
#include "window.h"

#include "platform/forms.h"

#include <windows.h>

#include <string>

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
    // Handles a WM_HSCROLL (its scroll code) from this peer's trackbar.
    virtual void Scrolled(WORD) {}
    // Returns the peer that window belongs to, or null for a window not the program's.
    static TWinPeer* Of(HWND window);

protected:
    // Copies the place (TControl::Place), visibility, enabled state and font.
    void SyncCommon();
    // Sets the window's text when it differs.
    static void SyncText(HWND window, const std::string& text);
    // Handles WM_SETFOCUS and WM_GETDLGCODE of a system control that takes the focus.
    LRESULT FocusableMessage(const TWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

    TWindow window_;
    TFonts& fonts_;

private:
    TControl& control_;
};

// Returns the text of window.
std::wstring WindowText(HWND window);
// Moves window to the rectangle (left, top, width, height) of its parent unless it is there.
void PlaceWindow(HWND window, int left, int top, int width, int height);
void PlaceWindow(HWND window, const TRect& place);
// Fills rect with one of the system's colours (COLOR_BTNFACE...).
void FillWith(HDC dc, const RECT& rect, int systemColour);

class TStaticTextPeer : public TWinPeer {
public:
    TStaticTextPeer(TStaticText& text, HWND parent, TFonts& fonts);
    void Sync() override;

private:
    // A text that takes clicks gets SS_NOTIFY (else the clicks pass through it); a left button's
    // release on it is the line under it, by the font's line height, as DrawText lays lines out.
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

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
