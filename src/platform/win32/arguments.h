// The program's arguments as Windows hands them over: one command line in UTF-16.
#pragma once

#include <string>
#include <vector>

// Returns the arguments after the program's name in commandLine, split as the C runtime splits
// them (blanks, quotes, backslashes before quotes), each as UTF-8.
std::vector<std::string> ArgumentsOf(const wchar_t* commandLine);
