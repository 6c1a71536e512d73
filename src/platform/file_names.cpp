/*
 * Converts names between UTF-8 strings and filesystem paths, and opens files on Windows through
 * the wide path when the name is valid UTF-8.
 */
#include "file_names.h"

#include "utf8.h"

std::filesystem::path PathOf(const std::string& name)
{
    if (!IsUtf8(name)) return std::filesystem::path(name);
    // A path built from char8_t text is read as UTF-8 on every system.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string NameOf(const std::filesystem::path& path)
{
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

std::FILE* OpenFile(const std::string& name, const char* mode)
{
#ifdef _WIN32
    if (IsUtf8(name)) {
        const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
        return _wfopen(PathOf(name).c_str(), wideMode.c_str());
    }
#endif
    return std::fopen(name.c_str(), mode);
}
