// Starting a program from a test without a shell: arguments passed as they
// are, its output captured, its end observed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a program run ended and what it printed.
struct RunResult {
    int status = -1; // exit status, or -1 when a signal ended it
    int signal = 0;  // the signal that ended it, or 0
    std::string out, err;
};

// Where a program's standard output goes.
enum class StandardOutput {
    Captured,   // a file, read back into RunResult::out
    ClosedPipe, // a pipe nobody reads
    FullDevice, // /dev/full: every write fails for want of space
    Closed,     // no descriptor at all
};

// Where and how a program runs.
struct RunSettings {
    std::filesystem::path directory;     // its working folder, however deep; empty: the test's own
    std::vector<std::string> environment; // changes to the test's environment: "NAME=value", or "NAME" to remove it
    StandardOutput output = StandardOutput::Captured;
    std::filesystem::path input;         // the file its standard input reads; empty: the test's own
    std::string outputBefore;            // what stdout's file holds already; appended to, as ">>" does
    long long fileSizeLimit = 0;         // largest file it may write, in bytes (as ulimit -f); 0: no limit
    long long addressSpaceLimit = 0;     // largest address space, in bytes (as ulimit -v); 0: no limit
    std::optional<uid_t> user;           // runs as this user and group of the same number, without
                                         // supplementary groups (a root test only); none: as the test
};

// Returns the settings of a plain run in directory.
inline RunSettings RunIn(const std::filesystem::path& directory)
{
    RunSettings settings;
    settings.directory = directory;
    return settings;
}

// A started program.
class Process {
public:
    // Starts program with args (without the program's own name).
    Process(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Returns the process id.
    pid_t Id() const { return pid_; }
    // Returns how it ended, after waiting for it.
    RunResult Wait();

private:
    pid_t pid_ = -1;
    std::filesystem::path outFile_, errFile_;
};

// Returns how program ended, run with args in settings.directory, and what it printed.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings);

// Returns the whole content of a file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
