/*
 * Converts text between UTF-8 and UTF-16 with the system's functions, each way in two calls: one
 * measures, one fills.
 */
#include "text.h"

#include <windows.h>

std::wstring Wide(const std::string& text)
{
    // The system's converters reject a length of 0.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // With an explicit length no terminator is counted: a two-byte "é" gives size 1.
    std::wstring result(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, result.data(), static_cast<int>(result.size()));
    return result;
}

std::string Narrow(const std::wstring& text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string result(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, result.data(), static_cast<int>(result.size()), nullptr, nullptr);
    return result;
}
