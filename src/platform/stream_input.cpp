#include "platform/stream_input.h"

#include <cerrno>

#if defined(_WIN32)
bool WaitForInput(std::FILE*)
{
    return false; // Windows' pipes and consoles do not say "would block"
}
#elif defined(__EMSCRIPTEN__)
bool WaitForInput(std::FILE*)
{
    return true; // node's file system offers no wait: the read is simply tried again
}
#else
#include <poll.h>

bool WaitForInput(std::FILE* stream)
{
    pollfd wanted{fileno(stream), POLLIN, 0};
    for (;;) {
        const int ready = poll(&wanted, 1, -1);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}
#endif
