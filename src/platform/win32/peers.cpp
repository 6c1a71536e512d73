/*
 * Keeps the system's static, button and edit windows in step with the control objects, in both
 * directions. Towards the screen, a peer's Sync sets the caption or text, then SyncCommon compares
 * place, enabled state, font and visibility with what the window reports and changes only what
 * differs. Windows holds the state compared against, so no second copy is kept here. Input comes
 * back through the handler given to window_.Create or as a code passed to Notified, and ends in a
 * call on the control such as UserClick or UserEdit.
 */
#include "peers.h"

#include "text.h"

namespace {

// Returns the rectangle window occupies inside its parent window.
RECT CurrentPlace(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    // A RECT is laid out as two POINTs, so one call turns both corners from screen to parent
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// A font of the Symbol character set shows its own characters at U+F020..U+F0FF; the credit
// sign's Unicode code point would show the Symbol font's heart there instead. A fallback font
// shows the text's own characters.
std::wstring InFont(const std::wstring& text, const TFont& font, TFonts& fonts)
{
    if (font.Charset != TFont::TCharset::Symbol || !fonts.Installed(font)) return text;
    std::wstring result = text;
    for (wchar_t& c : result)
        if (c == L'\u00A9') c = L'\uF0E3'; // the copyright sign, sans serif
    return result;
}

} // namespace

std::wstring WindowText(HWND window)
{
    // The length leaves out the terminating null, so one more unit is reserved for it; the count
    // copied then trims it off. "OK" reports 2, gets a buffer of 3 and ends at size 2.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void PlaceWindow(HWND window, int left, int top, int width, int height)
{
    const RECT wanted{left, top, left + width, top + height}, now = CurrentPlace(window);
    if (!EqualRect(&wanted, &now)) SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceWindow(HWND window, const TRect& place)
{
    PlaceWindow(window, place.Left, place.Top, place.Width, place.Height);
}

void FillWith(HDC dc, const RECT& rect, int systemColour)
{
    FillRect(dc, &rect, GetSysColorBrush(systemColour));
}

bool PeerTakesInput(const TWinPeer& peer)
{
    return peer.Control().OwnerForm()->TakesInput();
}

TWinPeer* TWinPeer::Of(HWND window)
{
    TWindow* w = TWindow::Of(window);
    return w ? w->Peer() : nullptr;
}

void TWinPeer::SyncCommon()
{
    const HWND window = Handle();
    const TRect place = control_.Place();
    PlaceWindow(window, place.Left, place.Top, place.Width, place.Height);
    // The two ! turn a BOOL, which may be any nonzero value, and a truth value into comparable
    // ones.
    if (!IsWindowEnabled(window) != !control_.Enabled()) EnableWindow(window, control_.Enabled());
    const HFONT font = fonts_.Get(control_.Font());
    if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) != font)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    // The window's own style bit is read because IsWindowVisible also answers false while a parent
    // is hidden, which would make a shown control look hidden.
    const bool shown = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != control_.Visible()) ShowWindow(window, control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinPeer::SyncText(HWND window, const std::string& text)
{
    const std::wstring wide = Wide(text);
    // Setting an edit's text again would put its caret back at the start and send another
    // EN_CHANGE, so equal text is left alone.
    if (WindowText(window) != wide) SetWindowTextW(window, wide.c_str());
}

void TWinPeer::TakeFocus()
{
    if (HWND target = FocusWindow(); target && GetFocus() != target) SetFocus(target);
}

LRESULT TWinPeer::FocusableMessage(const TWindow& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The system control handles the message first, so it has finished taking the focus when
    // FocusReceived runs.
    const LRESULT result = window.Default(message, wParam, lParam);
    if (message == WM_SETFOCUS) control_.FocusReceived();
    return result;
}

TStaticTextPeer::TStaticTextPeer(TStaticText& text, HWND parent, TFonts& fonts) : TWinPeer(text, fonts), text_(text)
{
    window_.Create(L"STATIC", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return Message(m, w, l); });
}

void TStaticTextPeer::Sync()
{
    const std::wstring caption = InFont(Wide(text_.Caption()), text_.Font(), fonts_);
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    const LONG_PTR wanted = text_.OnLineClicked ? style | SS_NOTIFY : style & ~static_cast<LONG_PTR>(SS_NOTIFY);
    if (wanted != style) SetWindowLongPtrW(Handle(), GWL_STYLE, wanted);
    SyncCommon();
}

LRESULT TStaticTextPeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP && text_.OnLineClicked) {
        const int y = static_cast<short>(HIWORD(lParam));
        int lineHeight = 0;
        if (HDC dc = GetDC(Handle())) {
            // A DC from GetDC starts with the default font, so the control's own is selected for
            // measuring and the old one put back before release.
            const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            if (GetTextMetricsW(dc, &metrics)) lineHeight = metrics.tmHeight;
            SelectObject(dc, old);
            ReleaseDC(Handle(), dc);
        }
        const LRESULT result = window_.Default(message, wParam, lParam);
        if (lineHeight > 0 && y >= 0) text_.UserClickedLine(y / lineHeight);
        return result;
    }
    return window_.Default(message, wParam, lParam);
}

TButtonPeer::TButtonPeer(TButton& button, HWND parent, TFonts& fonts) : TWinPeer(button, fonts), button_(button)
{
    window_.Create(L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return FocusableMessage(window_, m, w, l); });
}

void TButtonPeer::Sync()
{
    SyncText(Handle(), button_.Caption());
    SyncCommon();
}

void TButtonPeer::Notified(WORD code)
{
    if (code == BN_CLICKED) button_.UserClick();
}

TEditPeer::TEditPeer(TEdit& edit, HWND parent, TFonts& fonts) : TWinPeer(edit, fonts), edit_(edit)
{
    window_.Create(L"EDIT", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return FocusableMessage(window_, m, w, l); });
}

void TEditPeer::Sync()
{
    SyncText(Handle(), edit_.Text());
    SyncCommon();
}

void TEditPeer::Notified(WORD code)
{
    // EN_CHANGE comes once the text has changed, so the window already holds the new text;
    // SetWindowTextW in Sync raises it too.
    if (code == EN_CHANGE) edit_.UserEdit(Narrow(WindowText(Handle())));
}
