/*
 * Keeps a system trackbar and a slider model in step. Sync pushes the slider's range, steps, value
 * and caption into the window, sending range, tick spacing and position only when they differ.
 * Keys reach the slider before the trackbar sees them, while mouse moves come back through
 * Scrolled.
 */
#include "slider_peer.h"

#include "platform/slider.h"

#include <commctrl.h>

#include <stdexcept>

namespace {

// Returns the key as a slider takes it; every other key is Other.
TKey SliderKeyOf(WPARAM key)
{
    switch (key) {
    case VK_LEFT: return TKey::Left;
    case VK_RIGHT: return TKey::Right;
    case VK_UP: return TKey::Up;
    case VK_DOWN: return TKey::Down;
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_HOME: return TKey::Home;
    case VK_END: return TKey::End;
    default: return TKey::Other;
    }
}

// Registers the trackbar's class once (comctl32).
void LoadTrackbarClass()
{
    // Runs once per process; a failure is remembered, so later calls throw without trying again.
    static const bool loaded = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    if (!loaded) throw std::runtime_error("cannot load the trackbar of the common controls");
}

} // namespace

TSliderPeer::TSliderPeer(TSlider& slider, HWND parent, TFonts& fonts) : TWinPeer(slider, fonts), slider_(slider)
{
    // Must precede Create, which needs the trackbar class registered.
    LoadTrackbarClass();
    window_.Create(TRACKBAR_CLASSW, WS_CHILD | WS_TABSTOP | TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS, 0, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return Message(m, w, l); });
}

void TSliderPeer::Sync()
{
    const HWND window = Handle();
    // The range goes before the position because the trackbar clamps positions to its range: with
    // 0 to 100 still set, 150 would land on 100.
    if (SendMessageW(window, TBM_GETRANGEMIN, 0, 0) != slider_.MinValue() ||
        SendMessageW(window, TBM_GETRANGEMAX, 0, 0) != slider_.LastValue()) {
        SendMessageW(window, TBM_SETRANGEMIN, FALSE, slider_.MinValue());
        SendMessageW(window, TBM_SETRANGEMAX, TRUE, slider_.LastValue());
    }
    SendMessageW(window, TBM_SETLINESIZE, 0, slider_.Step());
    SendMessageW(window, TBM_SETPAGESIZE, 0, slider_.PageStep());
    // No message reads the tick frequency back, so ticks_ remembers the one last sent.
    if (ticks_ != slider_.PageStep()) SendMessageW(window, TBM_SETTICFREQ, ticks_ = slider_.PageStep(), 0);
    if (SendMessageW(window, TBM_GETPOS, 0, 0) != slider_.Value()) SendMessageW(window, TBM_SETPOS, TRUE, slider_.Value());
    SyncText(window, slider_.Caption()); // the name assistive technology reads
    SyncCommon();
}

void TSliderPeer::Scrolled(WORD code)
{
    // The trackbar has moved its thumb by the mouse already; the slider says where it stays.
    if (code != TB_ENDTRACK) slider_.UserMoved(static_cast<int>(SendMessageW(Handle(), TBM_GETPOS, 0, 0)));
}

LRESULT TSliderPeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A key the slider takes ends here, or the trackbar would move its thumb as well.
    if ((message == WM_KEYDOWN) && slider_.KeyDown(SliderKeyOf(wParam))) return 0;
    return FocusableMessage(window_, message, wParam, lParam);
}
