// The program's one line on stderr when the window system cannot start: the
// xvfb-run hint only where a display is missing, the real reason otherwise.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs the program with args and the environment changed by assignments ("NAME=value", or
// "NAME" to remove it); returns its exit status and what it wrote to stderr.
Outcome RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& assignments)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& a : assignments) {
        const std::string name = a.substr(0, a.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        if (a.find('=') != std::string::npos) env.push_back(a);
    }
    std::vector<std::string> argvText = {PATCHJOIN_PROGRAM};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& a : argvText) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) outcome.stderrText.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

struct StartCase {
    const char* name;
    std::vector<std::string> args, environment;
    const char* says;
    bool hintsXvfb;
};

TEST(StartUpFailure, SaysTheRealReasonAndHintsXvfbRunOnlyForAMissingDisplay)
{
    const std::vector<StartCase> cases = {
        {"an unknown platform on the command line", {"-platform", "bogus"}, {"DISPLAY=:0"},
         "cannot start the window system: Could not find the Qt platform plugin \"bogus\"", false},
        {"an unknown platform in the environment", {}, {"QT_QPA_PLATFORM=bogus", "DISPLAY"},
         "cannot start the window system: Could not find the Qt platform plugin \"bogus\"", false},
        {"a display without a server", {}, {"DISPLAY=:98765", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"},
         "cannot open a display (DISPLAY=:98765: could not connect to display :98765)", true},
        {"no display named at all", {}, {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"},
         "cannot open a display (DISPLAY=)", true},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunProgram(c.args, c.environment);
        EXPECT_EQ(outcome.status, 1) << c.name;
        EXPECT_NE(outcome.stderrText.find(std::string("patchjoin: ") + c.says), std::string::npos)
            << c.name << ": " << outcome.stderrText;
        EXPECT_EQ(outcome.stderrText.find("xvfb-run") != std::string::npos, c.hintsXvfb) << c.name;
        EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1) << c.name << ": one line";
    }
}

} // namespace
