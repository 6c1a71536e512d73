/*
 * Runs a program as a child process with its standard output and error captured in temporary
 * files. Construction starts the child, Wait reaps it and reads both files back, and destruction
 * kills a child not yet reaped before removing the files. The two ends share pid_, which is
 * positive only while there is a child left to reap.
 */
#include "run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Returns a new empty file in the system's temporary folder for captured output.
fs::path CaptureFile()
{
    std::string name = (fs::temp_directory_path() / "patchjoin-run-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd >= 0) close(fd);
    return name;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, const RunSettings& settings, int out, int err)
{
    if (chdir(settings.directory.c_str()) != 0) _exit(126);
    if (settings.fileSizeLimit > 0) {
        const rlimit limit{static_cast<rlim_t>(settings.fileSizeLimit), static_cast<rlim_t>(settings.fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Ignored and blocked signals stay so across exec, so handlers and mask are both set here.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_IGN; // a write beyond the size limit fails with EFBIG instead
    sigaction(SIGXFSZ, &action, nullptr);
    action.sa_handler = SIG_DFL; // whatever the test runner chose
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(s, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The duplicates lack O_CLOEXEC, so 1 and 2 survive exec while the original descriptors close.
    dup2(out, 1);
    dup2(err, 2);
    execv(argv[0], argv.data());
    _exit(127);
}

} // namespace

Process::Process(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
    : outFile_(CaptureFile()), errFile_(CaptureFile())
{
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into words, which must not change or go away before the exec.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    std::ofstream(outFile_, std::ios::binary) << settings.outputBefore;
    // Appending keeps outputBefore, already flushed by the temporary stream, ahead of the child's
    // output.
    int out = open(outFile_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (settings.outputToClosedPipe && pipe2(pipeEnds, O_CLOEXEC) == 0) {
        // Closing before the fork leaves the child no read end either, so its writes raise
        // SIGPIPE.
        close(pipeEnds[0]); // nobody will ever read
        close(out);
        out = pipeEnds[1];
    }
    const int err = open(errFile_.c_str(), O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) ExecChild(argv, settings, out, err);
    close(out);
    close(err);
    EXPECT_GT(pid_, 0) << "fork failed";
}

Process::~Process()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
    fs::remove(outFile_);
    fs::remove(errFile_);
}

RunResult Process::Wait()
{
    RunResult result;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return result;
    // A reaped pid may be reused, so forgetting it stops the destructor from killing a stranger; a
    // second Wait returns a default result.
    pid_ = -1;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadFile(outFile_);
    result.err = ReadFile(errFile_);
    return result;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
{
    // The temporary Process outlives the call to Wait, so the files are read before they are
    // removed.
    return Process(program, args, settings).Wait();
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
