// One Win32 window as a C++ object: a window of the program's own class or a
// system control (EDIT, BUTTON, STATIC) whose messages pass through the
// object first. The object owns the window and destroys it.
#pragma once

#include <windows.h>

#include <functional>

class TWinPeer;

// Returns whether the control that peer shows takes input now (its form's error box is not open):
// what a window needs of its peer, defined with the peers.
bool PeerTakesInput(const TWinPeer& peer);

class TWindow {
public:
    // Handles one message; returns the message's result (Default() for what it leaves alone).
    using THandler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    TWindow() = default;
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Creates the window of class className (null: the program's own class) with the given parent
    // (null: a top-level window); peer is the control's peer the window belongs to.
    void Create(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, TWinPeer* peer, THandler handler);
    HWND Handle() const { return hwnd_; }
    // Returns the peer of the control this window belongs to.
    TWinPeer* Peer() const { return peer_; }
    // Returns what the window's class does with the message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Returns the window object of hwnd when it is one of the program's, else null.
    static TWindow* Of(HWND hwnd);

private:
    // Registers the program's own window class once; returns its name.
    static const wchar_t* OwnClass();
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    HWND hwnd_ = nullptr;
    WNDPROC systemProcedure_ = nullptr; // the class's own procedure for a system control
    TWinPeer* peer_ = nullptr;
    THandler handler_;
};
