// The program's windows held back from input while a modal window of the system (the error
// box, a common file dialog) is open: such a window disables only its owner, yet every form
// must wait for it.
#pragma once

#include <windows.h>

#include <vector>

class THeldWindows {
public:
    // Disables every enabled window of the program on this thread.
    THeldWindows();
    // Enables again the windows that this object disabled.
    ~THeldWindows();
    THeldWindows(const THeldWindows&) = delete;
    THeldWindows& operator=(const THeldWindows&) = delete;

private:
    std::vector<HWND> disabled_;
};
