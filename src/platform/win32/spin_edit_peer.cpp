/*
 * Turns the messages of an edit field and two arrow windows into calls on the spin edit, and shows
 * the spin edit's state in those windows. Keys and text changes go in through KeyPressed and
 * UserEdit, mouse and timer messages through PressArrow, ReleaseArrow and RepeatArrow. The way
 * back is Sync, which carries text, font and places to the windows and ends in SyncArrows, where
 * the repeat timer is started and stopped. shownArrow_ and timerDelay_ remember what was last
 * shown, so a Sync with the arrows unchanged leaves the running timer and the arrows' pixels
 * alone.
 */
#include "spin_edit_peer.h"

#include "text.h"

namespace {

// Returns the key press of a WM_KEYDOWN: the key alone. What it types comes as WM_CHAR, Enter's
// '\r' among them, with the modifiers already applied by the system's translation.
TKeyPress KeyDownOf(WPARAM key)
{
    TKeyPress press;
    if (key == VK_UP) press.key = TKey::Up;
    else if (key == VK_DOWN) press.key = TKey::Down;
    return press;
}

// Returns the key press of a WM_CHAR: its character as the text.
TKeyPress CharacterOf(WPARAM character)
{
    TKeyPress press;
    press.text = std::u32string(1, static_cast<char32_t>(character));
    return press;
}

} // namespace

TSpinEditPeer::TSpinEditPeer(TSpinEdit& spin, HWND parent, TFonts& fonts) : TWinPeer(spin, fonts), spin_(spin)
{
    // WS_EX_CONTROLPARENT lets the dialog manager look inside this container for the edit field,
    // the one child with WS_TABSTOP.
    window_.Create(nullptr, WS_CHILD | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       // An edit control notifies its parent, which is this container: lParam
                       // holds the field's handle and the high word of wParam the code.
                       if (m == WM_COMMAND && reinterpret_cast<HWND>(l) == editor_.Handle()) {
                           Notified(HIWORD(w));
                           return 0;
                       }
                       return window_.Default(m, w, l);
                   });
    editor_.Create(L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, Handle(), this,
                   [this](UINT m, WPARAM w, LPARAM l) { return EditorMessage(m, w, l); });
    for (int direction : {1, -1})
        ArrowOf(direction).Create(nullptr, WS_CHILD | WS_VISIBLE, 0, Handle(), this,
                   [this, direction](UINT m, WPARAM w, LPARAM l) { return ArrowMessage(direction, m, w, l); });
}

void TSpinEditPeer::Sync()
{
    SyncText(editor_.Handle(), spin_.Text());
    SyncCommon();
    const HFONT font = fonts_.Get(spin_.Font());
    // WM_SETFONT makes the field redraw, so it is sent only when the font really differs.
    if (reinterpret_cast<HFONT>(SendMessageW(editor_.Handle(), WM_GETFONT, 0, 0)) != font)
        SendMessageW(editor_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    PlaceWindow(editor_.Handle(), spin_.FieldPlace());
    PlaceWindow(up_.Handle(), spin_.ArrowPlace(1));
    PlaceWindow(down_.Handle(), spin_.ArrowPlace(-1));
    SyncArrows();
}

void TSpinEditPeer::SyncArrows()
{
    const int held = spin_.HeldArrow();
    const int delay = held ? spin_.RepeatDelay() : 0;
    // A timer belongs to the window it was set on, so the old one is killed on the arrow shown so
    // far, before shownArrow_ changes. If arrow 1 stays held and the delay goes from 400 to 100
    // ms, the timer is killed and set again, and the return below skips the repaint.
    if (shownArrow_ && (held != shownArrow_ || delay != timerDelay_)) KillTimer(ArrowOf(shownArrow_).Handle(), kRepeatTimer);
    if (held && (held != shownArrow_ || delay != timerDelay_))
        SetTimer(ArrowOf(held).Handle(), kRepeatTimer, static_cast<UINT>(delay), nullptr);
    timerDelay_ = delay;
    if (held == shownArrow_) return;
    // Both the arrow let go and the one now held need repainting; 0 stands for no arrow.
    // InvalidateRect only marks the area, so shownArrow_ is already up to date when PaintArrow
    // reads it.
    for (int direction : {shownArrow_, held})
        if (direction) InvalidateRect(ArrowOf(direction).Handle(), nullptr, FALSE);
    shownArrow_ = held;
}

void TSpinEditPeer::Notified(WORD code)
{
    if (code == EN_CHANGE) spin_.UserEdit(Narrow(WindowText(editor_.Handle())));
}

LRESULT TSpinEditPeer::EditorMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter comes to the field, which refuses it with a beep, instead of the dialog manager.
        LRESULT code = editor_.Default(message, wParam, lParam);
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        // lParam is null when the question is about the field in general, not about one message.
        // The flag is added to the edit control's own answer, which keeps its other keys working.
        if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        // A key that KeyPressed takes stops here; one it declines goes on to the field's usual
        // handling below.
        if (spin_.KeyPressed(KeyDownOf(wParam))) return 0;
        break;
    case WM_CHAR:
        if (spin_.KeyPressed(CharacterOf(wParam))) return 0;
        break;
    }
    return FocusableMessage(editor_, message, wParam, lParam);
}

LRESULT TSpinEditPeer::ArrowMessage(int direction, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND arrow = ArrowOf(direction).Handle();
    switch (message) {
    case WM_LBUTTONDOWN:
        // The mouse stays with the arrow until it is let go, wherever it moves meanwhile.
        SetCapture(arrow);
        spin_.PressArrow(direction);
        // A press may leave no arrow held, and the mouse must not stay captured then.
        // ReleaseCapture takes no window, so the test keeps it from ending a capture that has
        // meanwhile gone to another one.
        if (!spin_.HeldArrow() && GetCapture() == arrow) ReleaseCapture();
        return 0;
    case WM_LBUTTONUP:
        // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so ReleaseArrow runs there and
        // again on the next line: it has to bear a call with nothing held.
        if (GetCapture() == arrow) ReleaseCapture();
        spin_.ReleaseArrow();
        return 0;
    case WM_CAPTURECHANGED: // a box or another window took the mouse: the arrow is let go
        spin_.ReleaseArrow();
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) spin_.RepeatArrow();
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased: PaintArrow draws over the client rectangle, and
        // erasing first would flicker.
        return 1;
    case WM_PAINT:
        PaintArrow(direction);
        return 0;
    }
    return ArrowOf(direction).Default(message, wParam, lParam);
}

void TSpinEditPeer::PaintArrow(int direction)
{
    const HWND window = ArrowOf(direction).Handle();
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    // The enabled state is asked of the container, as disabling a parent leaves its children's own
    // state unchanged.
    const UINT state = (direction > 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (shownArrow_ == direction ? DFCS_PUSHED : 0) |
                       (IsWindowEnabled(Handle()) ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &r, DFC_SCROLL, state);
    EndPaint(window, &ps);
}
