/*
 * Splits the command line with CommandLineToArgvW and converts each word after the first, giving
 * an empty list when the split fails.
 */
#include "arguments.h"

#include "text.h"

#include <windows.h>
#include <shellapi.h>

std::vector<std::string> ArgumentsOf(const wchar_t* commandLine)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(commandLine, &count);
    if (!words) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(Narrow(words[i]));
    LocalFree(words);
    return arguments;
}
