// Texts from the command line as the renderer's messages show them.
#pragma once

#include <string>

// Returns text in single quotes, safe to print on a terminal: a control character (newline,
// escape, ...), a C1 control and a byte that is no UTF-8 are written as escapes (\n, \t, \r,
// \xNN); everything else, other scripts, quotes and backslashes too, stays as it is.
std::string Quoted(const std::string& text);
