#include "file_dialogs.h"

#include "text.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace {

// Room for the longest path Windows' wide functions take.
constexpr DWORD kPathRoom = 32768;

// Returns the patterns of kind's extensions: "*.cpt;*.txt".
std::wstring Patterns(const TFileKind& kind)
{
    std::wstring patterns;
    for (const std::string& extension : kind.Extensions)
        patterns += (patterns.empty() ? L"*." : L";*.") + Wide(extension);
    return patterns.empty() ? L"*.*" : patterns;
}

// Runs the dialog (GetOpenFileNameW or GetSaveFileNameW) on the path buffer; returns the path
// chosen, or nothing when the user cancelled or the dialog failed.
template <typename TDialog>
std::optional<std::wstring> Ask(TDialog dialog, HWND owner, const TFileKind& kind, const std::wstring& start, DWORD flags)
{
    std::vector<wchar_t> path(kPathRoom, L'\0');
    start.copy(path.data(), std::min<size_t>(start.size(), kPathRoom - 1));
    const std::wstring filter = DialogFilter(kind);
    const std::wstring extension = kind.Extensions.empty() ? L"" : Wide(kind.Extensions.front());
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = kPathRoom;
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    // The working folder stays where the program started, whatever folder the user visits.
    request.Flags = flags | OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!dialog(&request)) return std::nullopt;
    return std::wstring(path.data());
}

} // namespace

std::wstring DialogFilter(const TFileKind& kind)
{
    const std::wstring patterns = Patterns(kind);
    std::wstring filter = Wide(kind.Description) + L" (" + patterns + L")";
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
    filter += L'\0';
    return filter;
}

std::optional<std::wstring> AskFileToOpen(HWND owner, const TFileKind& kind)
{
    return Ask(GetOpenFileNameW, owner, kind, L"", OFN_FILEMUSTEXIST);
}

std::optional<std::wstring> AskFileToSave(HWND owner, const TFileKind& kind, const std::wstring& suggested)
{
    return Ask(GetSaveFileNameW, owner, kind, suggested, OFN_OVERWRITEPROMPT);
}
