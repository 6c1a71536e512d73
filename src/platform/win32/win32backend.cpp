#include "win32backend.h"

#include "peers.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Returns the peer that shows control, as a child of parent (null for a form).
// A spin edit is an edit and a form is a control, so the more derived kinds are asked first.
std::unique_ptr<TWinPeer> MakePeer(TControl& control, HWND parent, TFonts& fonts)
{
    if (auto* form = dynamic_cast<TForm*>(&control)) return std::make_unique<TFormPeer>(*form, fonts);
    if (auto* spin = dynamic_cast<TSpinEdit*>(&control)) return std::make_unique<TSpinEditPeer>(*spin, parent, fonts);
    if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TEditPeer>(*edit, parent, fonts);
    if (auto* button = dynamic_cast<TButton*>(&control)) return std::make_unique<TButtonPeer>(*button, parent, fonts);
    if (auto* text = dynamic_cast<TStaticText*>(&control)) return std::make_unique<TStaticTextPeer>(*text, parent, fonts);
    if (auto* image = dynamic_cast<TImage*>(&control)) return std::make_unique<TImagePeer>(*image, parent, fonts);
    if (auto* panel = dynamic_cast<TPanel*>(&control)) return std::make_unique<TPanelPeer>(*panel, parent, fonts);
    throw std::logic_error("no window for control " + control.Name());
}

HWND HandleOf(const TControl& control) { return static_cast<const TWinPeer*>(control.Peer())->Handle(); }

// Gives control and everything below it their windows.
void AttachPeers(TControl& control, HWND parent, TFonts& fonts)
{
    std::unique_ptr<TWinPeer> peer = MakePeer(control, parent, fonts);
    const HWND window = peer->Handle();
    control.SetPeer(std::move(peer));
    for (const auto& child : control.Controls()) AttachPeers(*child, window, fonts);
}

// Stacks the children of each container in their tab order: the dialog manager's Tab key
// follows the stacking order.
void StackInTabOrder(const TControl& container)
{
    std::vector<const TControl*> order;
    for (const auto& child : container.Controls()) {
        if (child->TabOrder() >= 0) order.push_back(child.get());
        StackInTabOrder(*child);
    }
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
    HWND previous = HWND_TOP;
    for (const TControl* control : order) {
        SetWindowPos(HandleOf(*control), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = HandleOf(*control);
    }
}

// The place of the message box while it closes. A hook procedure carries no data of its own,
// so the box being shown (one at a time: the program's windows take no input meanwhile) leaves
// its place here.
thread_local RECT closingBox;

LRESULT CALLBACK WatchBoxClosing(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_DESTROYWND && !TWindow::Of(window) && !(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
        GetWindowRect(window, &closingBox);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK RepaintUncovered(HWND window, LPARAM)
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

BOOL CALLBACK DisableProgramWindow(HWND window, LPARAM disabled)
{
    if (TWindow::Of(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND>*>(disabled)->push_back(window);
    }
    return TRUE;
}

} // namespace

void TWin32Backend::FormCreated(TForm& form)
{
    AttachPeers(form, nullptr, fonts_);
    StackInTabOrder(form);
}

void TWin32Backend::ShowForm(TForm& form)
{
    if (auto* peer = dynamic_cast<TFormPeer*>(form.Peer())) peer->AllowShow();
}

void TWin32Backend::ReportError(const std::string& title, const std::string& message)
{
    std::vector<HWND> disabled;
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

void TWin32Backend::Halt(TApplication& application)
{
    application.DestroyForms();
    // Nothing else needs finishing; unwinding from the middle of an event handler would only
    // run back through the frames of the windows just destroyed.
    std::fflush(nullptr);
    std::_Exit(0);
}
