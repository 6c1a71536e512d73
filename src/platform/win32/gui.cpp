#include "platform/gui.h"

#include "arguments.h"
#include "text.h"
#include "win32backend.h"

#include "platform/application.h"

#include <windows.h>

#include <algorithm>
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
    // The forms are laid out in screen pixels and the picture is shown pixel for pixel: no
    // scaling by Windows on a screen of more than 96 dots per inch.
    SetProcessDPIAware();
    TWin32Backend backend; // outlives the application, which destroys the forms' windows
    TApplication application;
    // argv holds the arguments in the system's code page; the command line holds them whole.
    application.SetArguments(ArgumentsOf(GetCommandLineW()));
    return application.Start(backend, ProgramPath(), createForms);
}
