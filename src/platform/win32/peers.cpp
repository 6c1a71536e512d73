#include "peers.h"

#include "text.h"

namespace {

// Returns the rectangle a control occupies inside its parent window.
RECT PlaceOf(const TControl& control, HWND window)
{
    if (control.Align() != TAlign::alClient || !GetParent(window))
        return {control.Left(), control.Top(), control.Left() + control.Width(), control.Top() + control.Height()};
    RECT inside;
    GetClientRect(GetParent(window), &inside);
    const bool inBevel = dynamic_cast<const TPanel*>(control.Parent()) != nullptr;
    const int inset = inBevel ? TPanel::kBevelWidth : 0;
    InflateRect(&inside, -inset, -inset);
    return inside;
}

// Returns the rectangle window occupies inside its parent window.
RECT CurrentPlace(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// Moves window to the rectangle (left, top, width, height) of its parent unless it is there.
void PlaceWindow(HWND window, int left, int top, int width, int height)
{
    const RECT wanted{left, top, left + width, top + height}, now = CurrentPlace(window);
    if (!EqualRect(&wanted, &now)) SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Re-places the alClient controls below control after its window changed size.
void SyncClientAligned(const TControl& control)
{
    for (const auto& child : control.Controls()) {
        if (child->Align() == TAlign::alClient && child->Peer()) child->Peer()->Sync();
        SyncClientAligned(*child);
    }
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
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

void FillWith(HDC dc, const RECT& rect, int systemColour)
{
    FillRect(dc, &rect, GetSysColorBrush(systemColour));
}

} // namespace

TWinPeer* TWinPeer::Of(HWND window)
{
    TWindow* w = TWindow::Of(window);
    return w ? w->Peer() : nullptr;
}

void TWinPeer::SyncCommon()
{
    const HWND window = Handle();
    const RECT place = PlaceOf(control_, window), now = CurrentPlace(window);
    if (!EqualRect(&place, &now)) {
        SetWindowPos(window, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SyncClientAligned(control_);
    }
    if (!IsWindowEnabled(window) != !control_.Enabled()) EnableWindow(window, control_.Enabled());
    const HFONT font = fonts_.Get(control_.Font());
    if (reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)) != font)
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const bool shown = (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != control_.Visible()) ShowWindow(window, control_.Visible() ? SW_SHOWNA : SW_HIDE);
}

void TWinPeer::SyncText(HWND window, const std::string& text)
{
    const std::wstring wide = Wide(text);
    if (WindowText(window) != wide) SetWindowTextW(window, wide.c_str());
}

void TWinPeer::TakeFocus()
{
    if (HWND target = FocusWindow(); target && GetFocus() != target) SetFocus(target);
}

void TWinPeer::FocusGot()
{
    // Destroying the windows moves the focus on: no concern of the forms at their end.
    TForm* form = control_.OwnerForm();
    if (!form->Owner() || form->Owner()->DestroyingForms() || !control_.CanFocus()) return;
    form->FocusControl(&control_); // reports a failing OnExit itself
}

TWindow::THandler TWinPeer::Guarded(TWindow::THandler handler)
{
    return [this, handler = std::move(handler)](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // A fault that escapes the program's code is reported here, before control returns to
        // Windows; the message then counts as handled.
        // While the error box is open the program's windows are disabled and take no input; keys
        // and clicks queued before the box came are dropped too, as the box's own message loop
        // would hand them on.
        const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
        if (input && !IsWindowEnabled(GetAncestor(Handle(), GA_ROOT))) return 0;
        LRESULT result = 0;
        if (!Dispatch([&] { result = handler(message, wParam, lParam); })) return 0;
        return result;
    };
}

LRESULT TWinPeer::FocusableMessage(const TWindow& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = window.Default(message, wParam, lParam);
    if (message == WM_SETFOCUS) FocusGot();
    return result;
}

// --- Forms

TFormPeer::TFormPeer(TForm& form, TFonts& fonts) : TWinPeer(form, fonts), form_(form)
{
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, exStyle = WS_EX_CONTROLPARENT;
    window_.Create(nullptr, style, exStyle, nullptr, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) { return Message(m, w, l); }));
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
    if (showAllowed_ && !IsWindowVisible(window) != !form_.Visible()) ShowWindow(window, form_.Visible() ? SW_SHOW : SW_HIDE);
}

void TFormPeer::AllowShow()
{
    showAllowed_ = true;
    Sync();
}

LRESULT TFormPeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        Paint(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CLOSE:
        // The form decides: the main form ends the application, any other hides.
        Dispatch([this] { form_.Close(); });
        return 0;
    case WM_SIZE:
        // A minimised window keeps its restored size.
        if (created_ && wParam != SIZE_MINIMIZED) {
            form_.ClientResized(LOWORD(lParam), HIWORD(lParam));
            SyncClientAligned(form_);
        }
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
    const TControl* active = form_.ActiveControl();
    const auto* peer = active ? dynamic_cast<const TWinPeer*>(active->Peer()) : nullptr;
    HWND target = peer ? peer->FocusWindow() : nullptr;
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
    // A form without a control that takes the focus (the view) keeps it itself.
    if (target && target != Handle()) SetFocus(target);
}

// --- Panel and image

TPanelPeer::TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts) : TWinPeer(panel, fonts)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       if (m != WM_ERASEBKGND) return window_.Default(m, w, l);
                       const HDC dc = reinterpret_cast<HDC>(w);
                       RECT r;
                       GetClientRect(Handle(), &r);
                       FillWith(dc, r, COLOR_BTNFACE);
                       DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
                       return 1;
                   }));
}

TImagePeer::TImagePeer(TImage& image, HWND parent, TFonts& fonts) : TWinPeer(image, fonts), image_(image)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, parent, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ERASEBKGND) return 1; // the paint covers everything
        if (m != WM_PAINT) return window_.Default(m, w, l);
        PAINTSTRUCT ps;
        Paint(BeginPaint(Handle(), &ps));
        EndPaint(Handle(), &ps);
        return 0;
    }));
}

void TImagePeer::Repaint()
{
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TImagePeer::Paint(HDC dc)
{
    RECT inside;
    GetClientRect(Handle(), &inside);
    if (image_.HasPicture() && image_.Bitmap().Width() > 0 && image_.Bitmap().Height() > 0) {
        // The bitmap's rows are already a top-down 24-bit DIB: B, G, R a pixel, rows padded to 4 bytes.
        const TBitmap& bitmap = image_.Bitmap();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = bitmap.Width();
        info.bmiHeader.biHeight = -bitmap.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Width(), bitmap.Height(),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS, SRCCOPY);
        ExcludeClipRect(dc, 0, 0, bitmap.Width(), bitmap.Height());
    }
    FillWith(dc, inside, COLOR_BTNFACE); // an image without picture shows its panel
}

// --- Static texts, buttons, edits

TStaticTextPeer::TStaticTextPeer(TStaticText& text, HWND parent, TFonts& fonts) : TWinPeer(text, fonts), text_(text)
{
    window_.Create(L"STATIC", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent, this, nullptr);
}

void TStaticTextPeer::Sync()
{
    const std::wstring caption = InFont(Wide(text_.Caption()), text_.Font(), fonts_);
    if (WindowText(Handle()) != caption) SetWindowTextW(Handle(), caption.c_str());
    SyncCommon();
}

TButtonPeer::TButtonPeer(TButton& button, HWND parent, TFonts& fonts) : TWinPeer(button, fonts), button_(button)
{
    window_.Create(L"BUTTON", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0, parent, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) { return FocusableMessage(window_, m, w, l); }));
}

void TButtonPeer::Sync()
{
    SyncText(Handle(), button_.Caption());
    SyncCommon();
}

void TButtonPeer::Notified(WORD code)
{
    if (code == BN_CLICKED) Dispatch([this] { button_.Click(); });
}

TEditPeer::TEditPeer(TEdit& edit, HWND parent, TFonts& fonts) : TWinPeer(edit, fonts), edit_(edit)
{
    window_.Create(L"EDIT", WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) { return FocusableMessage(window_, m, w, l); }));
}

void TEditPeer::Sync()
{
    SyncText(Handle(), edit_.Text());
    SyncCommon();
}

void TEditPeer::Notified(WORD code)
{
    if (code == EN_CHANGE) Dispatch([this] { edit_.SetText(Narrow(WindowText(Handle()))); });
}

// --- Spin edits

TSpinEditPeer::TSpinEditPeer(TSpinEdit& spin, HWND parent, TFonts& fonts) : TWinPeer(spin, fonts), spin_(spin)
{
    wchar_t separator[8] = L".";
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0) decimalSeparator_ = separator[0];
    window_.Create(nullptr, WS_CHILD | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent, this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       if (m == WM_COMMAND && reinterpret_cast<HWND>(l) == editor_.Handle()) {
                           Notified(HIWORD(w));
                           return 0;
                       }
                       return window_.Default(m, w, l);
                   }));
    editor_.Create(L"EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, Handle(), this,
                   Guarded([this](UINT m, WPARAM w, LPARAM l) { return EditorMessage(m, w, l); }));
    for (int direction : {1, -1})
        ArrowOf(direction).Create(nullptr, WS_CHILD | WS_VISIBLE, 0, Handle(), this,
                   Guarded([this, direction](UINT m, WPARAM w, LPARAM l) { return ArrowMessage(direction, m, w, l); }));
}

void TSpinEditPeer::Sync()
{
    SyncText(editor_.Handle(), spin_.Text());
    SyncCommon();
    const HFONT font = fonts_.Get(spin_.Font());
    if (reinterpret_cast<HFONT>(SendMessageW(editor_.Handle(), WM_GETFONT, 0, 0)) != font)
        SendMessageW(editor_.Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    const int width = spin_.Width(), height = spin_.Height(), half = height / 2;
    PlaceWindow(editor_.Handle(), 0, 0, width - kArrowWidth, height);
    PlaceWindow(up_.Handle(), width - kArrowWidth, 0, kArrowWidth, half);
    PlaceWindow(down_.Handle(), width - kArrowWidth, half, kArrowWidth, height - half);
    SyncArrows();
}

void TSpinEditPeer::SyncArrows()
{
    const int held = spin_.HeldArrow();
    const int delay = held ? spin_.RepeatDelay() : 0;
    if (shownArrow_ && (held != shownArrow_ || delay != timerDelay_)) KillTimer(ArrowOf(shownArrow_).Handle(), kRepeatTimer);
    if (held && (held != shownArrow_ || delay != timerDelay_))
        SetTimer(ArrowOf(held).Handle(), kRepeatTimer, static_cast<UINT>(delay), nullptr);
    timerDelay_ = delay;
    if (held == shownArrow_) return;
    for (int direction : {shownArrow_, held})
        if (direction) InvalidateRect(ArrowOf(direction).Handle(), nullptr, FALSE);
    shownArrow_ = held;
}

void TSpinEditPeer::Notified(WORD code)
{
    if (code == EN_CHANGE) Dispatch([this] { spin_.SetText(Narrow(WindowText(editor_.Handle()))); });
}

LRESULT TSpinEditPeer::EditorMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // Enter comes to the field, which refuses it with a beep, instead of the dialog manager.
        LRESULT code = editor_.Default(message, wParam, lParam);
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam != VK_UP && wParam != VK_DOWN) break;
        Dispatch([this, up = wParam == VK_UP] { spin_.Step(up ? 1 : -1); });
        return 0;
    case WM_CHAR:
        if (TSpinEdit::Typable(static_cast<char32_t>(wParam), decimalSeparator_)) break;
        spin_.OwnerForm()->Beep();
        return 0;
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
        Dispatch([this, direction] { spin_.PressArrow(direction); });
        if (!spin_.HeldArrow() && GetCapture() == arrow) ReleaseCapture();
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == arrow) ReleaseCapture();
        spin_.ReleaseArrow();
        return 0;
    case WM_CAPTURECHANGED: // a box or another window took the mouse: the arrow is let go
        spin_.ReleaseArrow();
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) Dispatch([this] { spin_.RepeatArrow(); });
        return 0;
    case WM_ERASEBKGND:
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
    const UINT state = (direction > 0 ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (shownArrow_ == direction ? DFCS_PUSHED : 0) |
                       (IsWindowEnabled(Handle()) ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &r, DFC_SCROLL, state);
    EndPaint(window, &ps);
}
