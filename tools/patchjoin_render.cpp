// patchjoin-render: does what start-up and one click on Start do, without a
// window system, and writes the picture (and optionally the patch points).
#include "image_files.h"
#include "output_file.h"
#include "render_options.h"

#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Seam.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/application.h"
#include "platform/arith.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPointsPerFamily = 21 * 21;
constexpr int kPointsPerPatch = 2 * kPointsPerFamily;

std::FILE* pointsFile = nullptr;
int pointsWritten = 0;

// Writes one CSV line; the labels follow from the order in which DrawPatch
// evaluates: per patch 21 lines of constant u, then 21 of constant v, 21 points each.
void WritePoint(const TPoint3D& P, Real48 u, Real48 v)
{
    const int n = pointsWritten++;
    const int inPatch = n % kPointsPerPatch;
    std::fprintf(pointsFile, "%d,%c,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", n / kPointsPerPatch + 1,
                 inPatch < kPointsPerFamily ? 'u' : 'v', inPatch % kPointsPerFamily / 21, inPatch % 21,
                 static_cast<double>(Extended{u}), static_cast<double>(Extended{v}), P.X, P.Y, P.Z);
}

// Returns the error message of the drawing, or an empty string when it ran to its end.
std::string Draw(const RenderOptions& options)
{
    Control_Panel->EditX1->SetText(options.x1);
    Control_Panel->EditX2->SetText(options.x2);
    Control_Panel->EditY1->SetText(options.y1);
    Control_Panel->SpinEditAlfa->SetTextQuietly(options.alfa);
    Control_Panel->SpinEditBeta->SetTextQuietly(options.beta);
    try {
        Control_Panel->Start_Button->Click();
    } catch (const EMathError& e) {
        return e.what();
    }
    return "";
}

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

// Returns the picture written in the chosen format; false when the stream failed.
bool WritePicture(const RenderOptions& options, std::FILE* file)
{
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    return options.format == PictureFormat::Bmp ? WriteBmp(bitmap, file) : WritePng(bitmap, file);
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
    if (files.points) {
        std::fprintf(files.points->Stream(), "patch,family,line,index,u,v,X,Y,Z\n");
        pointsFile = files.points->Stream();
        PatchPointObserver = WritePoint;
    }
    InitFPU();
    TApplication application;
    application.CreateForm(Control_Panel);
    const std::string fault = Draw(options);
    if (!fault.empty()) std::fprintf(stderr, "%s.\n", fault.c_str());
    errno = 0;
    files.picture->Wrote(WritePicture(options, files.picture->Stream()));
    error = FinishAndCommit(files);
    if (!error.empty()) return CannotWrite(error);
    return fault.empty() ? 0 : 1;
}

// Prints the seam table and the order of continuity it shows; returns the exit status.
int PrintSeam()
{
    InitFPU();
    const auto differences = SeamDifferences();
    const char* names[] = {"position", "1st derivative in u", "2nd derivative in u", "3rd derivative in u"};
    std::printf("Patch 1 at u = 1 against patch 2 at u = 0, v at the 21 grid values of the shared boundary\n\n");
    std::printf("%-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", "at v");
    int continuity = -1;
    for (int k = 0; k < 4; ++k) {
        const TSeamDifference& d = differences[k];
        std::printf("%-22s %-22.17Lg %-22.17Lg ", names[k], d.LargestLength, d.Largest);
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
