#include "form_peer.h"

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
    }
    return window_.Default(message, wParam, lParam);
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
    // Notifications of the system controls; the dialog manager's IDOK and IDCANCEL (Enter and
    // Escape) have no meaning in these forms.
    if (TWinPeer* from = lParam ? Of(reinterpret_cast<HWND>(lParam)) : nullptr) from->Notified(HIWORD(wParam));
}

void TFormPeer::RestoreFocus()
{
    // A form without a control that takes the focus (the view) keeps it itself.
    const TControl* control = form_.ControlToFocus();
    const auto* peer = control ? static_cast<const TWinPeer*>(control->Peer()) : nullptr;
    if (const HWND target = peer ? peer->FocusWindow() : nullptr) SetFocus(target);
}
