#include "win32backend.h"

#include "form_peer.h"
#include "picture_peers.h"
#include "spin_edit_peer.h"
#include "text.h"

#include <memory>
#include <vector>

namespace {

HWND HandleOf(const TPeer& peer) { return static_cast<const TWinPeer&>(peer).Handle(); }

// Returns a peer of class TKindPeer that shows control inside the window of parent.
template <class TKindPeer, class TKind>
std::unique_ptr<TPeer> MakeChild(TKind& control, TPeer& parent, TFonts& fonts)
{
    return std::make_unique<TKindPeer>(control, HandleOf(parent), fonts);
}

// The place of the message box while it closes. A hook procedure carries no data of its own,
// so the box being shown (one at a time: the program's windows take no input meanwhile) leaves
// its place here.
thread_local RECT closingBox;

LRESULT CALLBACK WatchBoxClosing(int code, WPARAM wParam, LPARAM lParam) noexcept
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_DESTROYWND && !TWindow::Of(window) && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        GetWindowRect(window, &closingBox);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK RepaintUncovered(HWND window, LPARAM) noexcept
{
    // Windows without a compositor repaints what a closing window uncovers; Wine and the
    // compositor put back the old pixels instead. The forms show their content as it is now,
    // the view the bitmap that a failed drawing may have cleared.
    if (!TWindow::Of(window) || !IsWindowVisible(window)) return TRUE;
    RECT uncovered = closingBox;
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&uncovered), 2);
    RedrawWindow(window, &uncovered, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return TRUE;
}

BOOL CALLBACK DisableProgramWindow(HWND window, LPARAM disabled) noexcept
{
    // noexcept: Windows' frames lie between here and the caller. Room for every window was
    // made beforehand, so nothing here can throw.
    auto& list = *reinterpret_cast<std::vector<HWND>*>(disabled);
    if (TWindow::Of(window) && IsWindowEnabled(window) && list.size() < list.capacity()) {
        EnableWindow(window, FALSE);
        list.push_back(window);
    }
    return TRUE;
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) noexcept
{
    ++*reinterpret_cast<size_t*>(count);
    return TRUE;
}

} // namespace

std::unique_ptr<TPeer> TWin32Backend::MakeForm(TForm& form) { return std::make_unique<TFormPeer>(form, fonts_); }

std::unique_ptr<TPeer> TWin32Backend::MakePanel(TPanel& c, TPeer& parent) { return MakeChild<TPanelPeer>(c, parent, fonts_); }
std::unique_ptr<TPeer> TWin32Backend::MakeImage(TImage& c, TPeer& parent) { return MakeChild<TImagePeer>(c, parent, fonts_); }
std::unique_ptr<TPeer> TWin32Backend::MakeStaticText(TStaticText& c, TPeer& parent)
{
    return MakeChild<TStaticTextPeer>(c, parent, fonts_);
}
std::unique_ptr<TPeer> TWin32Backend::MakeButton(TButton& c, TPeer& parent) { return MakeChild<TButtonPeer>(c, parent, fonts_); }
std::unique_ptr<TPeer> TWin32Backend::MakeEdit(TEdit& c, TPeer& parent) { return MakeChild<TEditPeer>(c, parent, fonts_); }
std::unique_ptr<TPeer> TWin32Backend::MakeSpinEdit(TSpinEdit& c, TPeer& parent) { return MakeChild<TSpinEditPeer>(c, parent, fonts_); }

void TWin32Backend::SetTabSequence(const std::vector<TControl*>& order)
{
    HWND previous = HWND_TOP;
    for (const TControl* control : order) {
        SetWindowPos(HandleOf(*control->Peer()), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = HandleOf(*control->Peer());
    }
}

bool TWin32Backend::ReportError(const std::string& title, const std::string& message)
{
    size_t windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> disabled;
    disabled.reserve(windows);
    const HWND active = GetActiveWindow();
    EnumThreadWindows(GetCurrentThreadId(), DisableProgramWindow, reinterpret_cast<LPARAM>(&disabled));
    closingBox = RECT{};
    const HHOOK watch = SetWindowsHookExW(WH_CBT, WatchBoxClosing, nullptr, GetCurrentThreadId());
    MessageBoxW(nullptr, Wide(message).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
    if (watch) UnhookWindowsHookEx(watch);
    for (HWND window : disabled) EnableWindow(window, TRUE);
    if (!IsRectEmpty(&closingBox)) EnumThreadWindows(GetCurrentThreadId(), RepaintUncovered, 0);
    // The window that was active gets it back, and with it its form's focused control.
    if (active && IsWindowVisible(active)) SetActiveWindow(active);
    return true;
}

void TWin32Backend::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and the other dialog keys move the focus within a form as in a dialog.
        const HWND form = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (form && TWindow::Of(form) && IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TWin32Backend::Terminate()
{
    PostQuitMessage(0);
}

void TWin32Backend::Beep()
{
    MessageBeep(MB_OK);
}

char32_t TWin32Backend::DecimalSeparator() const
{
    wchar_t separator[8] = L".";
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0) return U'.';
    return static_cast<char32_t>(separator[0]);
}
