#include "form_peer.h"

#include "picture_peers.h"

namespace {

// Returns what a virtual key means to a form.
TKeyCode KeyCodeOf(WPARAM key)
{
    switch (key) {
    case VK_LEFT: return TKeyCode::Left;
    case VK_RIGHT: return TKeyCode::Right;
    case VK_UP: return TKeyCode::Up;
    case VK_DOWN: return TKeyCode::Down;
    case VK_HOME: return TKeyCode::Home;
    case VK_ESCAPE: return TKeyCode::Escape;
    case 'F': return TKeyCode::F;
    case VK_F1: return TKeyCode::F1;
    case VK_F10: return TKeyCode::F10;
    case VK_ADD: case VK_OEM_PLUS: return TKeyCode::Plus;
    case VK_SUBTRACT: case VK_OEM_MINUS: return TKeyCode::Minus;
    case 'Z': return TKeyCode::Z;
    case 'Y': return TKeyCode::Y;
    case 'C': return TKeyCode::C;
    case VK_APPS: return TKeyCode::Menu;
    default: return TKeyCode::Other;
    }
}

// Returns the modifier keys held now, as the keyboard says at the key's message.
TShiftState KeyShift()
{
    return {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0};
}

} // namespace

TFormPeer::TFormPeer(TForm& form, TFonts& fonts) : TWinPeer(form, fonts), form_(form)
{
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, exStyle = WS_EX_CONTROLPARENT;
    window_.Create(nullptr, style, exStyle, nullptr, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return Message(m, w, l); });
    created_ = true;
    // The window's rectangle holds its frame: caption and borders, as AdjustWindowRectEx
    // gives them for this style. Known before the first Sync, so no size is ever taken wrong.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    form_.SetFrameExtents(frame.right - frame.left, frame.bottom - frame.top);
}

void TFormPeer::Sync()
{
    const HWND window = Handle();
    SyncText(window, form_.Caption());
    InvalidateRect(window, nullptr, TRUE); // the colour may have changed
    RECT frame;
    GetWindowRect(window, &frame);
    const RECT wanted{form_.Left(), form_.Top(), form_.Left() + form_.Width(), form_.Top() + form_.Height()};
    if (!IsIconic(window) && !IsZoomed(window) && !EqualRect(&frame, &wanted))
        SetWindowPos(window, nullptr, wanted.left, wanted.top, form_.Width(), form_.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const HFONT font = fonts_.Get(form_.Font());
    if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) != font)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindowVisible(window) != !form_.Showing()) ShowWindow(window, form_.Showing() ? SW_SHOW : SW_HIDE);
}

LRESULT TFormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        Paint(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CLOSE:
        // The form decides: the main form ends the application, any other hides.
        form_.Close();
        return 0;
    case WM_SIZE:
        // A minimised window keeps its restored size.
        if (created_ && wParam != SIZE_MINIMIZED) form_.ClientResized(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOVE:
        if (created_ && !IsIconic(Handle())) {
            RECT frame;
            GetWindowRect(Handle(), &frame);
            form_.Moved(frame.left, frame.top);
        }
        return 0;
    case WM_COMMAND:
        Command(wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_GETDLGCODE:
        // Asked only while the window itself has the focus (the view, which has no control that
        // takes it): every key comes to the form, none moves a dialog's focus.
        if (form_.ControlToFocus()) break;
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (form_.KeyDown(KeyCodeOf(wParam), KeyShift())) return 0;
        break;
    case WM_CHAR:
        // The character the key typed on the keyboard's layout, after the key's WM_KEYDOWN.
        if (Typed(static_cast<wchar_t>(wParam))) return 0;
        break;
    case WM_HSCROLL:
        if (TWinPeer* from = lParam ? Of(reinterpret_cast<HWND>(lParam)) : nullptr) {
            from->Scrolled(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
        // The wheel's message goes to the window with the focus; the image under the mouse takes it.
        if (const HWND under = WindowFromPoint(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            TImagePeer::IsImage(under) && GetAncestor(under, GA_ROOT) == Handle())
            return SendMessageW(under, message, wParam, lParam);
        break;
    }
    return window_.Default(message, wParam, lParam);
}

bool TFormPeer::Typed(wchar_t unit)
{
    // A character beyond the BMP comes as two WM_CHARs, its surrogates.
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate_ = unit;
        return true;
    }
    char32_t c = unit;
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!highSurrogate_) return false;
        c = 0x10000 + ((static_cast<char32_t>(highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    highSurrogate_ = 0;
    return form_.KeyTyped(c, KeyShift());
}

void TFormPeer::Paint(HDC dc)
{
    RECT inside;
    GetClientRect(Handle(), &inside);
    if (form_.Color() == TColor::clWhite) FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    else FillWith(dc, inside, COLOR_BTNFACE);
}

void TFormPeer::Command(WPARAM wParam, LPARAM lParam)
{
    // Notifications of the system controls; the dialog manager's IDCANCEL is the Escape that a
    // control with the focus left to it (a trackbar's), which goes to the form as Escape; its IDOK
    // (Enter) has no meaning in these forms.
    if (TWinPeer* from = lParam ? Of(reinterpret_cast<HWND>(lParam)) : nullptr) from->Notified(HIWORD(wParam));
    else if (LOWORD(wParam) == IDCANCEL) form_.KeyDown(TKeyCode::Escape, {});
}

void TFormPeer::RestoreFocus()
{
    // A form without a control that takes the focus (the view) keeps it itself.
    const TControl* control = form_.ControlToFocus();
    const auto* peer = control ? static_cast<const TWinPeer*>(control->Peer()) : nullptr;
    if (const HWND target = peer ? peer->FocusWindow() : nullptr) SetFocus(target);
}
