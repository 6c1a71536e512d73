// The peer of a spin edit: an edit field and two arrow buttons.
#pragma once

#include "peers.h"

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
};
