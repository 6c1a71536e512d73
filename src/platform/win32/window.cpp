#include "window.h"

#include <stdexcept>

namespace {

const wchar_t* const kClassName = L"PatchjoinWindow";
const wchar_t* const kProperty = L"Patchjoin.Window";

} // namespace

const wchar_t* TWindow::OwnClass()
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &TWindow::Procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        wc.lpszClassName = kClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    if (!registered) throw std::runtime_error("cannot register the window class");
    return kClassName;
}

TWindow::~TWindow()
{
    if (!hwnd_) return;
    // Detached first: the messages of its destruction are none of the object's concern any more.
    RemovePropW(hwnd_, kProperty);
    if (systemProcedure_) SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
    else SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    DestroyWindow(hwnd_);
}

void TWindow::Create(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, TWinPeer* peer, THandler handler)
{
    peer_ = peer;
    handler_ = std::move(handler);
    const bool own = className == nullptr;
    // A child window's menu argument is its identifier; 0 keeps clear of IDOK and IDCANCEL's 1 and 2.
    hwnd_ = CreateWindowExW(exStyle, own ? OwnClass() : className, L"", style, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), own ? this : nullptr);
    if (!hwnd_) throw std::runtime_error("cannot create a window");
    if (own) return; // attached at WM_NCCREATE
    SetPropW(hwnd_, kProperty, this);
    systemProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::Procedure)));
}

LRESULT TWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (systemProcedure_) return CallWindowProcW(systemProcedure_, hwnd_, message, wParam, lParam);
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

TWindow* TWindow::Of(HWND hwnd)
{
    return hwnd ? static_cast<TWindow*>(GetPropW(hwnd, kProperty)) : nullptr;
}

LRESULT CALLBACK TWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // noexcept: a C++ exception must never unwind into the system's frames that called us. The
    // handlers call the program's code only through the models' entry points, each of which
    // reports a fault of its own handlers and returns.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetPropW(hwnd, kProperty, self);
    }
    TWindow* self = Of(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The system controls act on keys and clicks themselves, before the models hear of them:
    // while the form takes no input (its error box is open), those queued before the box came
    // stop here, as the box's own message loop would hand them on; so do those that reach a
    // form held back while a common dialog is open (its window disabled). Nothing else stops.
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (input && self->peer_ &&
        (!PeerTakesInput(*self->peer_) || !IsWindowEnabled(GetAncestor(hwnd, GA_ROOT))))
        return 0;
    if (!self->handler_) return self->Default(message, wParam, lParam);
    return self->handler_(message, wParam, lParam);
}
