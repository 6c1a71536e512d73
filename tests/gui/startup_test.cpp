// The program's one line on stderr when the window system cannot start: the
// xvfb-run hint only where a display is missing, the real reason otherwise.
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef PATCHJOIN_PROGRAM_LAUNCHER
#define PATCHJOIN_PROGRAM_LAUNCHER
#endif

namespace {

// Returns how the program ended, started with args: through the emulator a cross build needs.
RunResult RunPatchjoin(const std::vector<std::string>& args, const RunSettings& settings)
{
    // With the launcher macro empty this list starts empty and the program becomes the command.
    // Otherwise the launcher's first word is the command, and its other words and the program's
    // path go ahead of args.
    std::vector<std::string> command = {PATCHJOIN_PROGRAM_LAUNCHER};
    command.push_back(PATCHJOIN_PROGRAM);
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram(command.front(), {command.begin() + 1, command.end()}, settings);
}

// One way for the start to fail: how the program is run, what its message must contain after the
// program's name, and whether the xvfb-run hint belongs to it.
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
    // The EXPECT checks let the remaining cases run after a failure, so each one prints the case's
    // name.
    for (const auto& c : cases) {
        RunSettings settings;
        settings.environment = c.environment;
        const RunResult outcome = RunPatchjoin(c.args, settings);
        EXPECT_EQ(outcome.status, 1) << c.name;
        // A search and not a comparison, since more text may surround the expected part, such as
        // the hint.
        EXPECT_NE(outcome.err.find(std::string("patchjoin: ") + c.says), std::string::npos)
            << c.name << ": " << outcome.err;
        // Checked both ways: a hint in the platform cases fails as surely as a missing one in the
        // display cases.
        EXPECT_EQ(outcome.err.find("xvfb-run") != std::string::npos, c.hintsXvfb) << c.name;
        // Counting line ends catches a second message, which the search above would let through.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << c.name << ": one line";
    }
}

} // namespace
