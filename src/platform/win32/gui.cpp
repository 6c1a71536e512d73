#include "platform/gui.h"

#include "text.h"
#include "win32backend.h"

#include "platform/application.h"
#include "platform/arith.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Returns the path of the program file, with "/" between its folders as the title rule expects.
std::string ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string narrow = Narrow(path);
    std::replace(narrow.begin(), narrow.end(), '\\', '/');
    return narrow;
}

} // namespace

int RunGuiApplication(int, char*[], void (*createForms)())
{
    InitFPU();
    // The forms are laid out in screen pixels and the picture is shown pixel for pixel: no
    // scaling by Windows on a screen of more than 96 dots per inch.
    SetProcessDPIAware();
    TWin32Backend backend; // outlives the application, which destroys the forms' windows
    TApplication application;
    application.SetTitleFromPath(ProgramPath());
    application.SetBackend(&backend);
    try {
        createForms();
    } catch (const std::exception& e) {
        // The panel's own windows could not be made: no window system to show anything on.
        std::fprintf(stderr, "%s: %s\n", application.Title().c_str(), e.what());
        return 1;
    }
    application.Run();
    return 0;
}
