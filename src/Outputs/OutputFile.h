// Output files that are written whole or not at all.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A file being written. A regular file, new or existing, is written to a
// temporary file in its folder that replaces it only once complete, taking
// over its owner, permissions (set-id bits too) and extended attributes (ACLs
// too), as far as the system lets the process set them; a new file gets what
// any new file gets there (the umask, or the folder's default ACL). A symbolic
// link stays and the file it names (existing or not) is replaced. An existing
// pipe, terminal or device, the file that standard output or error already goes
// to, and "-" (standard output) are written directly.
class TOutputFile {
public:
    // Returns the file opened for writing, or null after setting error to
    // "cannot write 'name': reason". Nothing exists under name yet that did not before.
    static std::unique_ptr<TOutputFile> Open(const std::string& name, std::string& error);
    // Removes the temporary file unless the content was moved into place.
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    // Returns the stream to write the content to.
    std::FILE* Stream() const { return stream_; }
    // Takes note of whether a write to the stream succeeded, just after it,
    // while errno still tells why it failed: the first failure is reported.
    void Wrote(bool succeeded);
    // Flushes and closes the content with every error checked, then gives it the
    // replaced file's attributes and mode; returns the error message, or "" when
    // the content is complete. The target is untouched.
    std::string Finish();
    // Moves the finished contents of files into place, all of them or, where the
    // system can swap two names (Linux), none: a file that cannot be moved puts
    // back those moved before it. Returns the error message, or "".
    static std::string CommitAll(const std::vector<TOutputFile*>& files);

private:
    TOutputFile(std::string name, std::string target, std::string temporary, std::FILE* stream);
    // Moves the content into place; returns the reason it failed, or "".
    std::string Install();
    // Puts back what Install replaced; the content returns to the temporary name.
    void Undo();
    // Removes what Install replaced, once every file is in place.
    void Settle();
    // Returns an existing pipe, terminal, device or standard stream opened as it is, or null after setting error.
    static std::unique_ptr<TOutputFile> OpenDirectly(const std::string& name, std::string& error);
    // Returns a temporary file made to replace name (of that status), or null after setting error.
    static std::unique_ptr<TOutputFile> OpenReplacing(const std::string& name, const std::filesystem::file_status& status,
                                                     std::string& error);
    std::string Failure(int error) const;

    std::string name_;      // as the user gave it, for messages
    std::string target_;    // the file that the content replaces: name with links resolved
    std::string temporary_; // empty when writing directly
    std::FILE* stream_;
    int writeError_ = 0;    // errno of the first failed write
    int slot_ = -1;         // its place among the files removed on a signal
    bool replacing_ = false; // whether target existed when the file was opened
    enum class TInstalled { No, Swapped, Added, Moved } installed_ = TInstalled::No; // how Install placed it
};

// Writes bytes to file and flushes it; returns whether every write succeeded.
bool WriteAll(const std::string& bytes, std::FILE* file);

// Writes bytes to the file called name, whole or not at all; returns the error message, or "".
std::string WriteWholeFile(const std::string& name, const std::string& bytes);

// Writes text to standard output and flushes it; returns the error message
// ("cannot write standard output: reason"), or "" when it was written.
std::string WriteStandardOutput(const std::string& text);

// Returns whether names a and b denote the same file: the same name, the same
// device and inode where both exist, the same folder and name with links
// followed otherwise (a dangling link denotes the file it names). "-" is
// standard output, whatever it goes to.
bool SameFile(const std::string& a, const std::string& b);

// Makes the signals that end a process by default (SIGINT, SIGTERM, SIGHUP,
// SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU)
// remove the temporary files of unfinished outputs before they end the process
// as they would have; those the caller ignores stay ignored. SIGXFSZ is
// ignored, so that a write beyond the file size limit fails (EFBIG) and is
// reported like any other.
void RemoveTemporaryFilesOnSignals();

// Puts a descriptor that takes no writes on each closed standard stream, so
// that writing there still fails (EBADF) and no file opened later becomes one.
void ReserveClosedStandardStreams();
