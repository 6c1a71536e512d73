// What a program run by node (the headless renderer) takes over from node's process.
#include <emscripten.h>

#include <sys/stat.h>

namespace {

// Emscripten's C library starts with a umask of its own, 0777, so that every new file would get
// no permissions at all; the process's umask is node's.
struct TNodeUmask {
    TNodeUmask() { umask(static_cast<mode_t>(EM_ASM_INT({ return process.umask(); }))); }
} nodeUmask;

} // namespace
