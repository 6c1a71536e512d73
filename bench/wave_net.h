// The larger nets whose drawing the benchmarks and the timing programs measure.
#pragma once

#include "ControlPanel/Net.h"
#include "Formats/NetFile.h"
#include "Interaction/Document.h"
#include "platform/arith.h"
#include "platform/shell.h"

#include <cmath>
#include <filesystem>
#include <string>

// Returns a 10 x 10 net, a wave of 49 patches over the square the default view shows.
inline TNet WaveNet10x10()
{
    TNet net(10, 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            net.At(r, c) = {-300.0 + 50 * r, -200.0 + 50 * c, StoreDouble(Extended{60} * std::sin(r * 0.8) * std::cos(c * 0.7))};
    return net;
}

// Returns a 32 x 32 net, the largest a net file holds: a wave of 841 patches over about the square
// of the 10 x 10 one.
inline TNet WaveNet32x32()
{
    TNet net(32, 32);
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            net.At(r, c) = {-300.0 + 15 * r, -200.0 + 15 * c, StoreDouble(Extended{60} * std::sin(r * 0.25) * std::cos(c * 0.22))};
    return net;
}

// The point of the 32 x 32 net that the drags measured move, near the picture's middle.
inline constexpr int kDraggedRow = 16, kDraggedColumn = 15;

// Shows the 32 x 32 net in document's view, fit and drawn once, as loading it leaves it, with the
// control net and the seams shown or not.
inline void ShowWaveNet32x32(TDocument& document, bool showNet, bool showSeam)
{
    document.SetShowNetQuietly(showNet);
    document.SetShowSeamQuietly(showSeam);
    document.SetNetQuietly(WaveNet32x32());
    document.View().FitView();
}

// Returns net with every point moved up by dz.
inline TNet Raised(TNet net, double dz)
{
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) net.At(r, c).Z = StoreDouble(Extended{net.At(r, c).Z} + dz);
    return net;
}

// Two net files of the 32 x 32 net in the temporary folder, the second raised by 1, so that
// loading them by turns brings a net other than the one shown each time; removed with this.
class TWaveNetFiles {
public:
    // Writes the files, named after stem.
    explicit TWaveNetFiles(const std::string& stem)
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        for (int n = 0; n < 2; ++n) {
            const std::string name = stem + (n == 0 ? "-a.cpt" : "-b.cpt");
            files_[n] = {name, (folder / name).string(), std::nullopt, ""};
            written_ = WriteNetFile(n == 0 ? WaveNet32x32() : Raised(WaveNet32x32(), 1), files_[n].Path).empty() && written_;
        }
    }
    ~TWaveNetFiles()
    {
        std::error_code ignored;
        for (const TChosenFile& file : files_) std::filesystem::remove(file.Path, ignored);
    }
    TWaveNetFiles(const TWaveNetFiles&) = delete;
    TWaveNetFiles& operator=(const TWaveNetFiles&) = delete;
    // Returns whether both files were written.
    bool Written() const { return written_; }
    // Returns file n % 2, as the open dialog hands it over.
    const TChosenFile& File(int n) const { return files_[n % 2]; }

private:
    TChosenFile files_[2];
    bool written_ = true;
};
