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
    // handlers run the program's own code through the application's dispatch, which catches.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetPropW(hwnd, kProperty, self);
    }
    TWindow* self = Of(hwnd);
    if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (!self->handler_) return self->Default(message, wParam, lParam);
    return self->handler_(message, wParam, lParam);
}
