#include "Outputs/OutputFile.h"

#include "Outputs/Quoted.h"

#include "platform/file_names.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

// Where the system can swap two names in one step and keeps extended attributes.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define PATCHJOIN_LINUX_FILES 1
#include <sys/xattr.h>
#else
#define PATCHJOIN_LINUX_FILES 0
#endif

namespace fs = std::filesystem;

namespace {

// The temporary files not yet moved into place. A signal handler gets no
// context, so this table is the one place where it can find what to remove.
constexpr int kSlots = 4;
constexpr size_t kNameCapacity = 4096;
#ifdef _WIN32
using TNameChar = wchar_t; // the handler removes by the system's own wide name: UTF-8 is no ANSI name
#else
using TNameChar = char;
#endif
TNameChar temporaryNames[kSlots][kNameCapacity];
volatile std::sig_atomic_t slotLive[kSlots];

// Returns the slot that now holds temporary for removal on a signal, or -1 when none is free.
int TakeSlot(const std::string& temporary)
{
#ifdef _WIN32
    const std::wstring name = PathOf(temporary).wstring();
#else
    const std::string& name = temporary;
#endif
    if (name.size() >= kNameCapacity) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (slotLive[i]) continue;
        std::memcpy(temporaryNames[i], name.c_str(), (name.size() + 1) * sizeof(TNameChar));
        std::atomic_signal_fence(std::memory_order_release); // the name is whole before it counts
        slotLive[i] = 1;
        return i;
    }
    return -1;
}

// Removes a file; safe inside a signal handler, unlike std::remove.
void RemoveFile(const TNameChar* name)
{
#ifdef _WIN32
    _wunlink(name);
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
const int kCleanedSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGQUIT, SIGUSR1,
                               SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
#endif

// Holds back the signals that remove temporary files while a file is being
// created and recorded, so that no signal finds it unrecorded.
class TSignalsHeldBack {
public:
#ifdef _WIN32
    TSignalsHeldBack() {}
#else
    TSignalsHeldBack()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int s : kCleanedSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~TSignalsHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
#endif
};

// Returns how messages name the file: quoted, or "standard output" for "-".
std::string Shown(const std::string& name)
{
    return name == "-" ? "standard output" : Quoted(name);
}

std::string CannotWrite(const std::string& name, const std::string& reason)
{
    return "cannot write " + Shown(name) + ": " + reason;
}

// Returns the message for a temporary file that could not be made in folder: when
// the folder takes no new files, the folder is what the user must look at.
std::string CannotCreateIn(const std::string& name, const fs::path& folder, int error)
{
    if (error != EACCES && error != EPERM && error != EROFS) return CannotWrite(name, std::strerror(error));
    return CannotWrite(name, "folder " + Quoted(folder.empty() ? "." : NameOf(folder)) + ": " + std::strerror(error));
}

#if PATCHJOIN_LINUX_FILES
// Returns the names of the extended attributes that list (listxattr or flistxattr) gives.
template <typename List>
std::vector<std::string> AttributeNames(List list)
{
    std::vector<char> names(static_cast<size_t>(std::max<ssize_t>(list(nullptr, 0), 0)));
    const ssize_t size = names.empty() ? 0 : list(names.data(), names.size());
    std::vector<std::string> result;
    for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(result.back().size()) + 1)
        result.emplace_back(names.data() + at);
    return result;
}

// Gives the file fd the extended attributes of the file from, ACLs too, and no
// others (such as an ACL from the folder's default): each as far as the system allows.
void CopyAttributes(int fd, const std::string& from)
{
    const std::vector<std::string> kept =
        AttributeNames([&](char* list, size_t size) { return listxattr(from.c_str(), list, size); });
    for (const std::string& name : AttributeNames([&](char* list, size_t size) { return flistxattr(fd, list, size); }))
        if (std::find(kept.begin(), kept.end(), name) == kept.end()) fremovexattr(fd, name.c_str());
    for (const std::string& name : kept) {
        std::vector<char> value(static_cast<size_t>(std::max<ssize_t>(getxattr(from.c_str(), name.c_str(), nullptr, 0), 0)));
        if (getxattr(from.c_str(), name.c_str(), value.data(), value.size()) == static_cast<ssize_t>(value.size()))
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0); // refused where not ours to set
    }
}
#endif

// Gives the finished temporary file the owner, the extended attributes and
// the permission bits of the file it replaces, as far as the process may set
// them. After the data: a write would clear the set-id bits and file capabilities.
void TakeOverFrom(std::FILE* stream, const std::string& target)
{
#ifdef _WIN32
    (void)stream, (void)target;
#else
    const int fd = fileno(stream);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return;
    // Only a privileged process may give a file away; an owner may still pass on the group.
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // the new file stays ours, in our group
    }
#if PATCHJOIN_LINUX_FILES
    CopyAttributes(fd, target);
#endif
    fchmod(fd, old.st_mode & 07777); // last: fchown clears the set-id bits, and an ACL sets the group's
#endif
}

// Returns the descriptor of a new file named after pattern, its last six characters
// replaced as mkstemp does, made with these permissions (less the umask, or as the
// folder's default ACL says, as any new file); or -1 with errno set.
int CreateTemporary(std::string& pattern, int permissions)
{
#ifdef _WIN32
    (void)permissions;
    const int pid = _getpid();
#else
    const int pid = getpid();
#endif
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    uint64_t state = static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(pid) << 32) ^
                     reinterpret_cast<uintptr_t>(&pattern);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            pattern[i] = kLetters[(state >> 33) % (sizeof kLetters - 1)];
        }
#ifdef _WIN32
        const int fd = _wopen(PathOf(pattern).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        const int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL, permissions);
#endif
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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
    const std::string name = NameOf(target.filename());
    size_t room = std::min(name.size(), LongestName(target.parent_path()) - 1 - suffix.size());
    while (room > 0 && room < name.size() && (static_cast<unsigned char>(name[room]) & 0xC0) == 0x80)
        --room; // a character is kept whole
    return NameOf(target.parent_path() / PathOf("." + name.substr(0, room) + suffix));
}

// Returns the file that name denotes with every symbolic link followed, the
// last one too when what it names does not exist yet; sets ec on a loop. A
// relative name stays relative, so a working folder of any depth does.
fs::path ResolvedTarget(const std::string& name, std::error_code& ec)
{
    fs::path path = PathOf(name);
    for (int hops = 0; fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
        if (hops == 40) { // as the system gives up
            ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return PathOf(name);
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    ec.clear();
    return path;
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

// Returns whether the existing file name may be written to; sets errno when not.
bool Writable(const std::string& name)
{
#ifdef _WIN32
    return _waccess(PathOf(name).c_str(), 2) == 0;
#else
    return ::access(name.c_str(), W_OK) == 0;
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

TOutputFile::TOutputFile(std::string name, std::string target, std::string temporary, std::FILE* stream)
    : name_(std::move(name)), target_(std::move(target)), temporary_(std::move(temporary)), stream_(stream)
{
}

std::unique_ptr<TOutputFile> TOutputFile::Open(const std::string& name, std::string& error)
{
    std::error_code ec;
    const fs::file_status status = fs::status(PathOf(name), ec); // through links
    if (fs::is_directory(status)) {
        error = CannotWrite(name, std::strerror(EISDIR));
        return nullptr;
    }
    if (name == "-" || (fs::exists(status) && (!fs::is_regular_file(status) || StandardStreamNamed(name) >= 0)))
        return OpenDirectly(name, error);
    return OpenReplacing(name, status, error);
}

std::unique_ptr<TOutputFile> TOutputFile::OpenDirectly(const std::string& name, std::string& error)
{
    const int standard = name == "-" ? 1 : StandardStreamNamed(name);
    std::FILE* stream = standard >= 0 ? OpenStandardStream(standard) : OpenFile(name, "wb");
    if (!stream) error = CannotWrite(name, std::strerror(errno));
    return stream ? std::unique_ptr<TOutputFile>(new TOutputFile(name, name, "", stream)) : nullptr;
}

std::unique_ptr<TOutputFile> TOutputFile::OpenReplacing(const std::string& name, const fs::file_status& status,
                                                      std::string& error)
{
    std::error_code ec;
    const std::string target = NameOf(ResolvedTarget(name, ec)); // a link stays, its target is replaced
    if (ec) {
        error = CannotWrite(name, ec.message());
        return nullptr;
    }
    const bool replacing = fs::exists(status);
    if (replacing && !Writable(target)) { // a read-only file stays protected
        error = CannotWrite(name, std::strerror(errno));
        return nullptr;
    }
    std::string temporary = TemporaryPattern(PathOf(target));
    TSignalsHeldBack heldBack;
    // Private while written when it replaces a file (it takes over the file's mode once
    // complete); otherwise made as any new file is.
    const int fd = CreateTemporary(temporary, replacing ? 0600 : 0666);
    if (fd < 0) {
        error = CannotCreateIn(name, PathOf(target).parent_path(), errno);
        return nullptr;
    }
    std::unique_ptr<TOutputFile> file(new TOutputFile(name, target, temporary, nullptr));
    file->slot_ = TakeSlot(temporary);
    file->replacing_ = replacing;
    file->stream_ = fdopen(fd, "wb");
    if (!file->stream_) {
        error = CannotWrite(name, std::strerror(errno));
        ::close(fd);
        return nullptr; // the temporary file goes with file
    }
    return file;
}

TOutputFile::~TOutputFile()
{
    if (stream_) std::fclose(stream_);
    if (!temporary_.empty()) {
        std::error_code ec;
        fs::remove(PathOf(temporary_), ec);
        if (slot_ >= 0) slotLive[slot_] = 0;
    }
}

void TOutputFile::Wrote(bool succeeded)
{
    if (!succeeded && writeError_ == 0) writeError_ = errno != 0 ? errno : EIO;
}

std::string TOutputFile::Finish()
{
    if (!stream_) return Failure(EBADF);
    errno = 0;
    bool complete = writeError_ == 0 && std::fflush(stream_) == 0 && !std::ferror(stream_);
    if (complete && replacing_) TakeOverFrom(stream_, target_);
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

std::string TOutputFile::CommitAll(const std::vector<TOutputFile*>& files)
{
    TSignalsHeldBack heldBack; // a signal would remove the replaced contents under their temporary names
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string reason = files[i]->Install();
        if (reason.empty()) continue;
        for (size_t k = i; k-- > 0;) files[k]->Undo();
        return CannotWrite(files[i]->name_, reason);
    }
    for (TOutputFile* file : files) file->Settle();
    return "";
}

std::string TOutputFile::Install()
{
    if (temporary_.empty()) return "";
#if PATCHJOIN_LINUX_FILES
    // Swapped, the replaced content stays under the temporary name until every file is in place.
    const unsigned flags = replacing_ ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), flags) == 0) {
        installed_ = replacing_ ? TInstalled::Swapped : TInstalled::Added;
        return "";
    }
    // A file system that swaps no names, or a file that came or went meanwhile: replaced as rename does.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOENT && errno != EEXIST) return std::strerror(errno);
#endif
    std::error_code ec;
    fs::rename(PathOf(temporary_), PathOf(target_), ec);
    if (ec) return ec.message();
    installed_ = TInstalled::Moved;
    return "";
}

void TOutputFile::Undo()
{
#if PATCHJOIN_LINUX_FILES
    if (installed_ == TInstalled::Swapped)
        renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE);
    if (installed_ == TInstalled::Added) std::rename(target_.c_str(), temporary_.c_str());
#endif
    installed_ = TInstalled::No; // a file moved by rename stays: nothing holds what it replaced
}

void TOutputFile::Settle()
{
    if (temporary_.empty()) return;
    if (installed_ == TInstalled::Swapped) RemoveFile(PathOf(temporary_).c_str());
    if (slot_ >= 0) slotLive[slot_] = 0;
    temporary_.clear();
}

std::string TOutputFile::Failure(int error) const
{
    return CannotWrite(name_, std::strerror(error != 0 ? error : EIO));
}

std::string WriteStandardOutput(const std::string& text)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    return written ? "" : CannotWrite("-", std::strerror(errno != 0 ? errno : EIO));
}

#ifdef _WIN32
bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b) return true;
    std::error_code ec;
    const fs::path pathA = PathOf(a), pathB = PathOf(b);
    if (fs::exists(pathA, ec) && fs::exists(pathB, ec)) return fs::equivalent(pathA, pathB, ec);
    return fs::weakly_canonical(fs::absolute(pathA, ec), ec) == fs::weakly_canonical(fs::absolute(pathB, ec), ec);
}
#else
namespace {

// Where a file that does not exist yet would be: its folder (device and inode) and its name.
struct TFilePlace {
    dev_t device = 0;
    ino_t inode = 0;
    std::string folder, name; // the folder's path, compared when it does not exist
    bool operator==(const TFilePlace&) const = default;
};

// Returns the place that name, with links followed, denotes.
TFilePlace PlaceOf(const std::string& name)
{
    std::error_code ec;
    const fs::path target = ResolvedTarget(name, ec);
    TFilePlace place;
    place.name = target.filename().string();
    struct stat folder {};
    if (::stat(target.parent_path().empty() ? "." : target.parent_path().c_str(), &folder) == 0) {
        place.device = folder.st_dev;
        place.inode = folder.st_ino;
    } else {
        place.folder = target.parent_path().string();
    }
    return place;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b) return true; // "-" twice too, whatever standard output is
    const std::string pathA = a == "-" ? "/dev/stdout" : a, pathB = b == "-" ? "/dev/stdout" : b;
    struct stat fileA {}, fileB {};
    const bool existsA = ::stat(pathA.c_str(), &fileA) == 0, existsB = ::stat(pathB.c_str(), &fileB) == 0;
    if (existsA && existsB) return fileA.st_dev == fileB.st_dev && fileA.st_ino == fileB.st_ino;
    return !existsA && !existsB && PlaceOf(pathA) == PlaceOf(pathB);
}
#endif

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
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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

bool WriteAll(const std::string& bytes, std::FILE* file)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

std::string WriteWholeFile(const std::string& name, const std::string& bytes)
{
    std::string error;
    const std::unique_ptr<TOutputFile> file = TOutputFile::Open(name, error);
    if (!file) return error;
    file->Wrote(WriteAll(bytes, file->Stream()));
    if (error = file->Finish(); !error.empty()) return error;
    return TOutputFile::CommitAll({file.get()});
}
