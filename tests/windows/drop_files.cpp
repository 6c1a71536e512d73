// Drops the files named by its arguments on the window of the program whose top-level window
// has the first argument as caption, as the shell drops on a window that accepts files: the
// drop (DROPFILES and the paths) goes into that program's memory, WM_DROPFILES to its window.
// Exit code 0 once posted, 1 when no such window accepts files.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>

namespace {

BOOL CALLBACK FindAccepting(HWND window, LPARAM found) noexcept
{
    if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3) return 2;
    const HWND form = FindWindowW(nullptr, argv[1]);
    HWND target = nullptr;
    if (form) EnumChildWindows(form, FindAccepting, reinterpret_cast<LPARAM>(&target));
    if (!target) return 1;
    std::wstring list;
    for (int i = 2; i < argc; ++i) list += std::wstring(argv[i]) + L'\0';
    list += L'\0';
    std::string drop(sizeof(DROPFILES) + list.size() * sizeof(wchar_t), '\0');
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::memcpy(drop.data(), &header, sizeof header);
    std::memcpy(drop.data() + sizeof header, list.data(), list.size() * sizeof(wchar_t));
    // A global handle is one process's own: the drop is written into the receiver's memory, where
    // a fixed block's handle is its address.
    DWORD process = 0;
    GetWindowThreadProcessId(target, &process);
    const HANDLE receiver = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
    if (!receiver) return 2;
    void* at = VirtualAllocEx(receiver, nullptr, drop.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = at && WriteProcessMemory(receiver, at, drop.data(), drop.size(), nullptr);
    CloseHandle(receiver);
    return written && PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(at), 0) ? 0 : 2;
}
