#include "held_windows.h"

#include "window.h"

namespace {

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

THeldWindows::THeldWindows()
{
    size_t windows = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&windows));
    disabled_.reserve(windows);
    EnumThreadWindows(GetCurrentThreadId(), DisableProgramWindow, reinterpret_cast<LPARAM>(&disabled_));
}

THeldWindows::~THeldWindows()
{
    for (HWND window : disabled_) EnableWindow(window, TRUE);
}
