// Reading a stream that another program fills: standard input given as a pipe or terminal that
// is set not to block.
#pragma once

#include <cstdio>

// Returns whether the failed read of stream that said it would block (EAGAIN) may be tried
// again: true once its descriptor has input (or its end) to give, false where this system
// cannot wait for it.
bool WaitForInput(std::FILE* stream);
