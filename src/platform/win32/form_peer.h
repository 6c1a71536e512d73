// The peer of a form: a top-level window of the program's own class.
#pragma once

#include "peers.h"

// A top-level window; its client area shows the form's inside. It is on screen while its form
// is Showing.
class TFormPeer : public TWinPeer {
public:
    TFormPeer(TForm& form, TFonts& fonts);
    void Sync() override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    // Passes a WM_CHAR's UTF-16 unit on as a typed character; returns whether the form used it.
    bool Typed(wchar_t unit);
    void Command(WPARAM wParam, LPARAM lParam);
    // Gives the keyboard focus to the control the form names (TForm::ControlToFocus).
    void RestoreFocus();

    TForm& form_;
    wchar_t highSurrogate_ = 0; // the first half of a character typed in two WM_CHARs
    bool created_ = false; // the window's own messages of its creation say nothing of the form
};
