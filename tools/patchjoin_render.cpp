// patchjoin-render: does what start-up and one click on Start do, without a
// window system, and writes the picture (and optionally the patch points).
#include "image_files.h"
#include "output_file.h"
#include "observers.h"
#include "points_csv.h"
#include "render_options.h"
#include "svg_picture.h"

#include "ControlPanel/Headless.h"
#include "Graph3d_2005/Draw3D.h"
#include "Seam/Seam.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reports bad usage; returns its exit status.
int BadUsage(const std::string& error)
{
    std::fprintf(stderr, "patchjoin-render: %s (see --help)\n", error.c_str());
    return 2;
}

// Reports that a file cannot be written; returns the exit status.
int CannotWrite(const std::string& error)
{
    std::fprintf(stderr, "patchjoin-render: %s\n", error.c_str());
    return 2;
}

// The files of one run, all opened before anything is drawn.
struct Outputs {
    std::unique_ptr<OutputFile> picture, points;
};

// Returns the files opened for writing, or sets error and returns what was opened so far.
Outputs OpenOutputs(const RenderOptions& options, std::string& error)
{
    Outputs files;
    files.picture = OutputFile::Open(options.output, error);
    if (files.picture && options.points) files.points = OutputFile::Open(*options.points, error);
    return files;
}

// What the drawing leaves behind: the bitmap, and the vectors when they were asked for.
struct Drawn {
    const TBitmap& bitmap;
    const SvgPicture* vectors;
};

// Returns whether the picture was written in the chosen format.
bool WritePicture(PictureFormat format, const Drawn& drawn, std::FILE* file)
{
    switch (format) {
    case PictureFormat::Bmp: return WriteBmp(drawn.bitmap, file);
    case PictureFormat::Svg: return drawn.vectors->Write(file, drawn.bitmap.Width(), drawn.bitmap.Height());
    case PictureFormat::Png: break;
    }
    return WritePng(drawn.bitmap, file);
}

// Completes every file, then moves each into place; returns the first error, or "".
std::string FinishAndCommit(const Outputs& files)
{
    std::string error;
    for (OutputFile* file : {files.picture.get(), files.points.get()})
        if (file && error.empty()) error = file->Finish();
    for (OutputFile* file : {files.picture.get(), files.points.get()})
        if (file && error.empty()) error = file->Commit();
    return error;
}

// Returns the exit status after drawing and writing the files.
int Render(const RenderOptions& options)
{
    if (options.points && SameFile(options.output, *options.points))
        return BadUsage("'-o' and '--points' name the same file '" + *options.points + "'");
    RemoveTemporaryFilesOnSignals();
    std::string error;
    const Outputs files = OpenOutputs(options, error);
    if (!error.empty()) return CannotWrite(error);
    THeadlessProgram program;
    ObserverList observers;
    std::optional<PointsCsv> points;
    if (files.points) observers.Add(points.emplace(*files.points));
    std::optional<SvgPicture> vectors;
    if (options.format == PictureFormat::Svg) observers.Add(vectors.emplace());
    program.View().SetObserver(&observers);
    program.SetInputs(options.inputs);
    const std::string fault = program.ClickStart();
    program.View().SetObserver(nullptr);
    if (!fault.empty()) std::fprintf(stderr, "%s.\n", fault.c_str());
    errno = 0;
    const Drawn drawn{program.Picture(), vectors ? &*vectors : nullptr};
    files.picture->Wrote(WritePicture(options.format, drawn, files.picture->Stream()));
    error = FinishAndCommit(files);
    if (!error.empty()) return CannotWrite(error);
    return fault.empty() ? 0 : 1;
}

// Prints the seam table and the order of continuity it shows; returns the exit status.
int PrintSeam()
{
    InitFPU();
    const auto differences = SeamDifferences(JoinedNets());
    const char* names[] = {"position", "1st derivative in u", "2nd derivative in u", "3rd derivative in u"};
    std::printf("Patch 1 at u = 1 against patch 2 at u = 0, v at the 21 grid values of the shared boundary\n\n");
    std::printf("%-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", "at v");
    int continuity = -1;
    for (int k = 0; k < 4; ++k) {
        const TSeamDifference& d = differences[k];
        std::printf("%-22s %-22s %-22s ", names[k], RealToSignificant(d.LargestLength, 17).c_str(),
                    RealToSignificant(d.Largest, 17).c_str());
        if (d.Largest == 0) std::printf("-\n");
        else std::printf("%.17g\n", d.AtV);
        if (continuity == k - 1 && differences[k].Largest == 0) continuity = k;
    }
    if (continuity < 0) std::printf("\nThe patches do not meet.\n");
    else if (continuity < 3) std::printf("\nThe join is C%d and not C%d.\n", continuity, continuity + 1);
    else std::printf("\nThe join is C3 or smoother.\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::string error;
    const RenderOptions options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) return BadUsage(error);
    if (options.help) {
        std::fputs(RenderUsage().c_str(), stdout);
        return 0;
    }
    if (options.seam) return PrintSeam();
    return Render(options);
}
