#include "dropped_files.h"

#include "text.h"

namespace {

// Returns the last part of path, after its last "\" or "/".
std::wstring OwnName(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

std::vector<TChosenFile> DroppedFiles(HDROP drop)
{
    std::vector<TChosenFile> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        if (path.empty()) continue;
        // The length given leaves out the terminating null, for which the buffer needs room.
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1)));
        files.push_back({Narrow(OwnName(path)), Narrow(path), std::nullopt});
    }
    return files;
}
