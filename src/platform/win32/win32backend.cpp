#include "win32backend.h"

#include "clipboard.h"
#include "file_dialogs.h"
#include "form_peer.h"
#include "held_windows.h"
#include "picture_peers.h"
#include "slider_peer.h"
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

// Returns what ask (a common dialog owned by owner) answers: the path chosen, or nothing. The
// dialog disables its owner only; every form is held back while it is open, and the owner is
// active again afterwards, before the program goes on with the answer.
template <class TAsk>
std::optional<std::wstring> AskHeld(HWND owner, TAsk ask)
{
    std::optional<std::wstring> path;
    {
        const THeldWindows held;
        path = ask();
    }
    if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
    return path;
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
std::unique_ptr<TPeer> TWin32Backend::MakeSlider(TSlider& c, TPeer& parent) { return MakeChild<TSliderPeer>(c, parent, fonts_); }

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
    const HWND active = GetActiveWindow();
    {
        const THeldWindows held;
        closingBox = RECT{};
        const HHOOK watch = SetWindowsHookExW(WH_CBT, WatchBoxClosing, nullptr, GetCurrentThreadId());
        MessageBoxW(nullptr, Wide(message).c_str(), Wide(title).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
        if (watch) UnhookWindowsHookEx(watch);
    }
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

TRect TWin32Backend::WorkArea() const
{
    RECT r;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return {};
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::string TWin32Backend::ProgramFolder() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::string() : Narrow(path.substr(0, slash));
}

char32_t TWin32Backend::DecimalSeparator() const
{
    wchar_t separator[8] = L".";
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0) return U'.';
    return static_cast<char32_t>(separator[0]);
}

HWND TWin32Backend::OwnerWindow() const
{
    if (const HWND active = GetActiveWindow(); active && TWindow::Of(active)) return active;
    const TForm* main = application_ ? application_->MainForm() : nullptr;
    return main && main->Peer() ? HandleOf(*main->Peer()) : nullptr;
}

void TWin32Backend::ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen)
{
    const HWND owner = OwnerWindow();
    const std::optional<std::wstring> path = AskHeld(owner, [&] { return AskFileToOpen(owner, kind); });
    if (path) chosen({Narrow(*path), Narrow(*path), std::nullopt});
}

void TWin32Backend::ChooseFileToSave(const TFileKind& kind, const std::string& suggestedName,
                                     std::function<void(const std::string&)> chosen)
{
    const HWND owner = OwnerWindow();
    const std::optional<std::wstring> path = AskHeld(owner, [&] { return AskFileToSave(owner, kind, Wide(suggestedName)); });
    if (path) chosen(Narrow(*path));
}

bool TWin32Backend::CopyPicture(const TBitmap& bitmap, const std::string& png)
{
    return PutPictureOnClipboard(OwnerWindow(), bitmap, png);
}

bool TWin32Backend::CopyText(const std::string& text)
{
    return PutTextOnClipboard(OwnerWindow(), text);
}
