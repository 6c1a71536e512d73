#include "output_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The temporary files not yet moved into place. A signal handler gets no
// context, so this table is the one place where it can find what to remove.
constexpr int kSlots = 4;
constexpr size_t kNameCapacity = 4096;
char temporaryNames[kSlots][kNameCapacity];
volatile std::sig_atomic_t slotLive[kSlots];

// Returns the slot that now holds temporary for removal on a signal, or -1 when none is free.
int TakeSlot(const std::string& temporary)
{
    if (temporary.size() >= kNameCapacity) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (slotLive[i]) continue;
        std::memcpy(temporaryNames[i], temporary.c_str(), temporary.size() + 1);
        std::atomic_signal_fence(std::memory_order_release); // the name is whole before it counts
        slotLive[i] = 1;
        return i;
    }
    return -1;
}

// Removes a file; safe inside a signal handler, unlike std::remove.
void RemoveFile(const char* name)
{
#ifdef _WIN32
    _unlink(name);
#else
    unlink(name);
#endif
}

extern "C" void RemoveTemporariesAndRaise(int signal)
{
    for (int i = 0; i < kSlots; ++i)
        if (slotLive[i]) RemoveFile(temporaryNames[i]);
    std::signal(signal, SIG_DFL);
    std::raise(signal); // ends the process as the signal would have, once this handler returns
}

#ifdef _WIN32
const int kCleanedSignals[] = {SIGINT, SIGTERM};
#else
const int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};
#endif

// Holds back the signals that remove temporary files while a file is being
// created and recorded, so that no signal finds it unrecorded.
class SignalsHeldBack {
public:
#ifdef _WIN32
    SignalsHeldBack() {}
#else
    SignalsHeldBack()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kCleanedSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
#endif
};

// Returns how messages name the file: quoted, or "standard output" for "-".
std::string Shown(const std::string& name)
{
    return name == "-" ? "standard output" : "'" + name + "'";
}

std::string CannotWrite(const std::string& name, const std::string& reason)
{
    return "cannot write " + Shown(name) + ": " + reason;
}

// Gives a new temporary file the permission bits and the owner of the file it
// replaces, as far as the process may set them, or the permissions fopen would give.
void TakeOverModeAndOwner(int fd, const std::string& target)
{
#ifdef _WIN32
    (void)fd, (void)target;
#else
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
        return;
    }
    // Only a privileged process may give a file away; an owner may still pass on the group.
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the new file stays ours, in our group
    }
    fchmod(fd, old.st_mode & 07777); // after fchown, which clears the set-id bits
#endif
}

// Returns the longest file name that the folder takes.
size_t LongestName(const fs::path& folder)
{
#ifdef _WIN32
    (void)folder;
    return 255;
#else
    const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest >= 16 ? static_cast<size_t>(longest) : 255;
#endif
}

// Returns the mkstemp pattern of a hidden temporary file beside target, named
// after it as far as the folder's longest name leaves room.
std::string TemporaryPattern(const fs::path& target)
{
    const std::string suffix = ".XXXXXX";
    const size_t room = LongestName(target.parent_path()) - 1 - suffix.size();
    return (target.parent_path() / ("." + target.filename().string().substr(0, room) + suffix)).string();
}

// Returns the file that name denotes with every symbolic link followed, the
// last one too when what it names does not exist yet; sets ec on a loop.
fs::path ResolvedTarget(const std::string& name, std::error_code& ec)
{
    fs::path path = fs::absolute(name, ec);
    for (int hops = 0; fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        if (hops == 40) { // as the system gives up
            ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return name;
        }
        const fs::path link = fs::read_symlink(path, ec);
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return fs::weakly_canonical(path, ec);
}

// Returns a new stream on a duplicate of standard descriptor fd, or null with errno
// set; EBADF when it takes no writes (closed, or held by ReserveClosedStandardStreams).
std::FILE* OpenStandardStream(int fd)
{
#ifdef _WIN32
    const int copy = _dup(fd);
    if (copy >= 0) _setmode(copy, _O_BINARY); // a picture's bytes pass as they are
#else
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return nullptr;
    }
    const int copy = ::dup(fd);
#endif
    std::FILE* stream = copy >= 0 ? fdopen(copy, "wb") : nullptr;
    if (!stream && copy >= 0) ::close(copy);
    return stream;
}

// Returns whether the file's content reached the disk, or sets errno.
bool SyncToDisk(std::FILE* stream)
{
#ifdef _WIN32
    return _commit(_fileno(stream)) == 0;
#else
    return fsync(fileno(stream)) == 0;
#endif
}

// Returns the standard output or error descriptor when name is that very file
// (/dev/stdout, or the file the caller redirected it to), else -1. Reopening
// it would cut off what the caller's redirection holds or appends to.
int StandardStreamNamed(const std::string& name)
{
#ifdef _WIN32
    (void)name;
#else
    struct stat target {};
    if (::stat(name.c_str(), &target) != 0) return -1;
    for (int fd : {1, 2}) {
        struct stat stream {};
        if (::fstat(fd, &stream) == 0 && stream.st_dev == target.st_dev && stream.st_ino == target.st_ino) return fd;
    }
#endif
    return -1;
}

} // namespace

OutputFile::OutputFile(std::string name, std::string target, std::string temporary, std::FILE* stream)
    : name_(std::move(name)), target_(std::move(target)), temporary_(std::move(temporary)), stream_(stream)
{
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& name, std::string& error)
{
    std::error_code ec;
    const fs::file_status status = fs::status(name, ec); // through links
    if (fs::is_directory(status)) {
        error = CannotWrite(name, std::strerror(EISDIR));
        return nullptr;
    }
    if (name == "-" || (fs::exists(status) && (!fs::is_regular_file(status) || StandardStreamNamed(name) >= 0)))
        return OpenDirectly(name, error);
    return OpenReplacing(name, status, error);
}

std::unique_ptr<OutputFile> OutputFile::OpenDirectly(const std::string& name, std::string& error)
{
    const int standard = name == "-" ? 1 : StandardStreamNamed(name);
    std::FILE* stream = standard >= 0 ? OpenStandardStream(standard) : std::fopen(name.c_str(), "wb");
    if (!stream) error = CannotWrite(name, std::strerror(errno));
    return stream ? std::unique_ptr<OutputFile>(new OutputFile(name, name, "", stream)) : nullptr;
}

std::unique_ptr<OutputFile> OutputFile::OpenReplacing(const std::string& name, const fs::file_status& status,
                                                      std::string& error)
{
    std::error_code ec;
    const std::string target = ResolvedTarget(name, ec).string(); // a link stays, its target is replaced
    if (ec) {
        error = CannotWrite(name, ec.message());
        return nullptr;
    }
    if (fs::exists(status) && ::access(target.c_str(), 2 /* write */) != 0) { // a read-only file stays protected
        error = CannotWrite(name, std::strerror(errno));
        return nullptr;
    }
    std::string temporary = TemporaryPattern(target);
    SignalsHeldBack heldBack;
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = CannotWrite(name, std::strerror(errno));
        return nullptr;
    }
    std::unique_ptr<OutputFile> file(new OutputFile(name, target, temporary, nullptr));
    file->slot_ = TakeSlot(temporary);
    TakeOverModeAndOwner(fd, target);
    file->stream_ = fdopen(fd, "wb");
    if (!file->stream_) {
        error = CannotWrite(name, std::strerror(errno));
        ::close(fd);
        return nullptr; // the temporary file goes with file
    }
    return file;
}

OutputFile::~OutputFile()
{
    if (stream_) std::fclose(stream_);
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        if (slot_ >= 0) slotLive[slot_] = 0;
    }
}

void OutputFile::Wrote(bool succeeded)
{
    if (!succeeded && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

std::string OutputFile::Finish()
{
    if (!stream_) return Failure(EBADF);
    errno = 0;
    bool complete = writeError_ == 0 && std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (complete && !temporary_.empty()) complete = SyncToDisk(stream_);
    int error = writeError_ != 0 ? writeError_ : errno;
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0 && complete) {
        complete = false;
        error = errno;
    }
    return complete ? "" : Failure(error);
}

std::string OutputFile::Commit()
{
    if (temporary_.empty()) return "";
    std::error_code ec;
    fs::rename(temporary_, target_, ec);
    if (ec) return CannotWrite(name_, ec.message());
    if (slot_ >= 0) slotLive[slot_] = 0;
    temporary_.clear();
    return "";
}

std::string OutputFile::Failure(int error) const
{
    return CannotWrite(name_, std::strerror(error != 0 ? error : EIO));
}

std::string WriteStandardOutput(const std::string& text)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return written ? "" : CannotWrite("-", std::strerror(errno != 0 ? errno : EIO));
}

bool SameFile(const std::string& a, const std::string& b)
{
#ifdef _WIN32
    const std::string pathA = a, pathB = b;
#else
    const std::string pathA = a == "-" ? "/dev/stdout" : a, pathB = b == "-" ? "/dev/stdout" : b;
#endif
    std::error_code ec;
    if (fs::exists(pathA, ec) && fs::exists(pathB, ec)) return fs::equivalent(pathA, pathB, ec);
    return ResolvedTarget(pathA, ec) == ResolvedTarget(pathB, ec);
}

void ReserveClosedStandardStreams()
{
#ifndef _WIN32
    for (int fd : {0, 1, 2})
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int reserved = open("/dev/null", O_RDONLY);
            if (reserved >= 0 && reserved != fd) ::close(reserved); // fd was taken meanwhile
        }
#endif
}

void RemoveTemporaryFilesOnSignals()
{
    for (int s : kCleanedSignals) {
#ifdef _WIN32
        if (std::signal(s, RemoveTemporariesAndRaise) == SIG_IGN) std::signal(s, SIG_IGN);
#else
        struct sigaction previous {};
        sigaction(s, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue; // the caller chose to ignore it, as nohup does
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndRaise;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(s, &action, nullptr);
#endif
    }
}
