// File names as the program holds them: UTF-8 on every system. Windows' narrow file functions
// (fopen, and std::filesystem's paths made from a std::string) read a name in the ANSI code page
// instead, so there every name goes through the wide functions.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Returns the path that name denotes. A name that is no UTF-8 (an argument that the C runtime
// gave in the ANSI code page) is taken as the narrow functions take it.
std::filesystem::path PathOf(const std::string& name);
// Returns path's name in UTF-8.
std::string NameOf(const std::filesystem::path& path);
// Opens the file called name as std::fopen does with mode; returns the stream, or null with errno set.
std::FILE* OpenFile(const std::string& name, const char* mode);
