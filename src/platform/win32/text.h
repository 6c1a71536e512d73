// The program's texts are UTF-8; Windows' wide functions take UTF-16.
#pragma once

#include <string>

// Returns text (UTF-8) as UTF-16.
std::wstring Wide(const std::string& text);
// Returns text (UTF-16) as UTF-8.
std::string Narrow(const std::wstring& text);
