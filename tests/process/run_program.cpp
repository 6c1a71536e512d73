#include "run_program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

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

// Returns the test's environment with the assignments ("NAME=value", or "NAME" to remove it) made.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& a : assignments) {
        const std::string name = a.substr(0, a.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        if (a.find('=') != std::string::npos) env.push_back(a);
    }
    return env;
}

// Returns pointers to the texts, ended by a null pointer, as exec takes them.
std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Returns the descriptor that becomes the program's standard output, or -1 for none.
int OpenStandardOutput(StandardOutput kind, const fs::path& captured)
{
    int pipeEnds[2] = {-1, -1};
    switch (kind) {
    case StandardOutput::Captured: break;
    case StandardOutput::ClosedPipe:
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) break;
        close(pipeEnds[0]); // nobody will ever read
        return pipeEnds[1];
    case StandardOutput::FullDevice: return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case StandardOutput::Closed: return -1;
    }
    return open(captured.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

// Returns the steps from the current folder to directory: "/" first when it is absolute, then each
// name. Taken one by one they reach a folder deeper than the longest path that chdir takes.
std::vector<std::string> StepsTo(const fs::path& directory)
{
    std::vector<std::string> steps;
    for (const fs::path& part : directory) steps.push_back(part.string());
    return steps;
}

// Sets a resource limit, soft and hard, unless it is 0 (none).
void Limit(int resource, long long bytes)
{
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (bytes > 0) setrlimit(resource, &limit);
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecChild(char* const* argv, char* const* envp, const RunSettings& settings,
                            const std::vector<std::string>& steps, int in, int out, int err)
{
    for (const std::string& step : steps)
        if (!step.empty() && chdir(step.c_str()) != 0) _exit(126);
    if (settings.user &&
        (setgroups(0, nullptr) != 0 || setgid(*settings.user) != 0 || setuid(*settings.user) != 0))
        _exit(126);
    const rlimit noCore{0, 0}; // a signal that dumps core leaves no file in the test's folder
    setrlimit(RLIMIT_CORE, &noCore);
    Limit(RLIMIT_FSIZE, settings.fileSizeLimit);
    Limit(RLIMIT_AS, settings.addressSpaceLimit);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL; // as a shell leaves them, whatever the test runner chose
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGXFSZ, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                  SIGPROF})
        sigaction(s, &action, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (in >= 0) dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    else close(1);
    dup2(err, 2);
    execve(argv[0], argv, envp);
    _exit(127);
}

} // namespace

Process::Process(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
    : outFile_(CaptureFile()), errFile_(CaptureFile())
{
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<std::string> environment = EnvironmentWith(settings.environment);
    const std::vector<char*> argv = PointersTo(words), envp = PointersTo(environment);
    const std::vector<std::string> steps = StepsTo(settings.directory);
    std::ofstream(outFile_, std::ios::binary) << settings.outputBefore;
    const int out = OpenStandardOutput(settings.output, outFile_);
    const int err = open(errFile_.c_str(), O_WRONLY | O_CLOEXEC);
    const int in = settings.input.empty() ? -1 : open(settings.input.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_TRUE(settings.input.empty() || in >= 0) << settings.input;
    pid_ = fork();
    if (pid_ == 0) ExecChild(argv.data(), envp.data(), settings, steps, in, out, err);
    if (in >= 0) close(in);
    if (out >= 0) close(out);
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
    pid_ = -1;
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadFile(outFile_);
    result.err = ReadFile(errFile_);
    return result;
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings)
{
    return Process(program, args, settings).Wait();
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
