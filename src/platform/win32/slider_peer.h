// The peer of a slider: the system's trackbar (TRACKBAR_CLASS of the common controls).
#pragma once

#include "peers.h"

// A horizontal trackbar that shows the slider's range, steps, value and a tick mark every page step, named by the slider's
// caption as its window text. Its keys go to the slider, which decides where the thumb goes; the
// trackbar's own moves by the mouse (a drag, a click on the channel, the wheel) come back as
// WM_HSCROLL to the parent window, which passes them on (Scrolled).
class TSliderPeer : public TWinPeer {
public:
    TSliderPeer(TSlider& slider, HWND parent, TFonts& fonts);
    void Sync() override;
    HWND FocusWindow() const override { return Handle(); }
    void Scrolled(WORD code) override;

private:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

    TSlider& slider_;
    int ticks_ = 0; // the distance between the tick marks shown: a page step
};
