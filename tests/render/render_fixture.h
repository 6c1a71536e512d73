// What the renderer's tests share: running patchjoin-render in a folder of its
// own, and reading the pictures it writes.
#pragma once

#include "run_program.h"
#include "test_support.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The pixels of an image, rows top-down without padding, bytes B, G, R.
using Pixels = std::vector<uint8_t>;

// Returns the pixels of the bitmap.
Pixels PixelsOf(const TBitmap& bitmap);
// Returns the pixels of a 500 x 505 PNG file, or none when it is no PNG.
Pixels ReadPng(const std::filesystem::path& path);
// Returns the pixels of a 24-bit BMP file, or none when it is no BMP.
Pixels ReadBmp(const std::filesystem::path& path);

// Returns the path of a copy of the renderer that every user may run (made once, removed at the
// end), or "" when none could be made.
const std::string& RendererForOtherUsers();

// Runs the renderer in an empty folder of the test's own, removed afterwards; as another user
// (RunSettings::user), the copy of RendererForOtherUsers.
class Renderer : public PanelTest {
protected:
    Renderer();
    ~Renderer() override;

    // Returns how the renderer ended with these arguments, run in dir.
    RunResult Render(const std::vector<std::string>& args);
    // Returns how the renderer ended, run in dir with the other settings given.
    RunResult Render(const std::vector<std::string>& args, RunSettings settings);
    // Runs the renderer with args; expects status 0 and the picture in file (read back by
    // read; "-": standard output) to be expected. Returns the run, for what it said.
    RunResult ExpectPicture(const std::vector<std::string>& args, const std::string& file,
                            Pixels (*read)(const std::filesystem::path&), const Pixels& expected);
    // Returns the picture that one Start click draws here for these inputs.
    Pixels InProcess(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta);
    // Returns the picture of the default inputs, drawn here.
    Pixels DefaultPicture() { return InProcess("-3", "3", "-2", "30", "20"); }

    std::filesystem::path dir;
};
