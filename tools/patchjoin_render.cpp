// patchjoin-render: does what start-up and one click on Start do, without a
// window system, and writes the picture (and optionally the patch points).
#include "drawn_polylines.h"
#include "observers.h"
#include "output_file.h"
#include "picture_formats.h"
#include "points_csv.h"
#include "render_options.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Headless.h"
#include "Graph3d_2005/Draw3D.h"
#include "Seam/Seam.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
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

// Says on stderr which of the panel's texts are no numbers, and the values the panel reads them as.
void WarnOfTextsThatAreNoNumbers(const TControl_Panel& panel)
{
    for (const auto& [option, edit] : {std::pair{"--x1", panel.EditX1}, {"--x2", panel.EditX2}, {"--y1", panel.EditY1}})
        if (!IsRealText(edit->Text()))
            std::fprintf(stderr, "patchjoin-render: %s '%s' is no number; the panel reads it as %s\n", option,
                         edit->Text().c_str(), RealToText(StrToReal(edit->Text()), 0, 0).c_str());
    for (const auto& [option, edit] : {std::pair{"--alfa", panel.SpinEditAlfa}, {"--beta", panel.SpinEditBeta}})
        if (!IsIntText(edit->Text()))
            std::fprintf(stderr, "patchjoin-render: %s '%s' is no whole number; the panel reads it as %d\n", option,
                         edit->Text().c_str(), edit->Value());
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
    std::optional<DrawnPolylines> polylines;
    if (options.format->needsVectors) observers.Add(polylines.emplace());
    program.View().SetObserver(&observers);
    program.SetInputs(options.inputs);
    program.SetShowNet(options.showNet);
    WarnOfTextsThatAreNoNumbers(program.Panel());
    const std::string fault = program.ClickStart();
    program.View().SetObserver(nullptr);
    if (!fault.empty()) std::fprintf(stderr, "%s.\n", fault.c_str());
    errno = 0;
    const DrawnPicture drawn{program.Picture(), polylines ? &*polylines : nullptr};
    files.picture->Wrote(options.format->write(drawn, files.picture->Stream()));
    error = FinishAndCommit(files);
    if (!error.empty()) return CannotWrite(error);
    return fault.empty() ? 0 : 1;
}

// Appends printf-formatted text to out.
void Append(std::string& out, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    out.append(text.data(), text.size() - 1);
}

// Returns the seam table and the order of continuity it shows.
std::string SeamTable()
{
    InitFPU();
    const auto differences = SeamDifferences(JoinedNets());
    const char* names[] = {"position", "1st derivative in u", "2nd derivative in u", "3rd derivative in u"};
    std::string out = "Patch 1 at u = 1 against patch 2 at u = 0, v at the 21 grid values of the shared boundary\n\n";
    Append(out, "%-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", "at v");
    int continuity = -1;
    for (int k = 0; k < 4; ++k) {
        const TSeamDifference& d = differences[k];
        Append(out, "%-22s %-22s %-22s ", names[k], RealToSignificant(d.LargestLength, 17).c_str(),
               RealToSignificant(d.Largest, 17).c_str());
        if (d.Largest == 0) out += "-\n";
        else Append(out, "%.17g\n", d.AtV);
        if (continuity == k - 1 && differences[k].Largest == 0) continuity = k;
    }
    if (continuity < 0) out += "\nThe patches do not meet.\n";
    else if (continuity < 3) Append(out, "\nThe join is C%d and not C%d.\n", continuity, continuity + 1);
    else out += "\nThe join is C3 or smoother.\n";
    return out;
}

// Prints text on standard output; returns the exit status.
int Print(const std::string& text)
{
    const std::string error = WriteStandardOutput(text);
    return error.empty() ? 0 : CannotWrite(error);
}

} // namespace

int main(int argc, char** argv)
{
    ReserveClosedStandardStreams();
    std::string error;
    const RenderOptions options = ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!error.empty()) return BadUsage(error);
    if (options.help) return Print(RenderUsage());
    if (options.seam) return Print(SeamTable());
    return Render(options);
}
