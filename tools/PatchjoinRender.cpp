// patchjoin-render: does what start-up and one click on Start do, without a
// window system, and writes the picture (and optionally the patch points).
#include "Outputs/DrawnPolylines.h"
#include "Outputs/ObserverList.h"
#include "Outputs/OutputFile.h"
#include "Outputs/PictureFormat.h"
#include "Outputs/PointsCsv.h"
#include "Outputs/Quoted.h"
#include "Outputs/TriangleMesh.h"
#include "RenderDrawing.h"
#include "RenderOptions.h"

#include "ControlPanel/ControlPanel.h"
#include "Interaction/Headless.h"
#include "ControlPanel/Surface.h"
#include "Formats/NetFile.h"
#include "Graph3d_2005/Draw3D.h"
#include "Continuity/LabReport.h"
#include "Seam/SeamJson.h"
#include "Seam/SeamTable.h"
#include "Interaction/Document.h"
#include "Seam/SurfaceNormal.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Reports bad usage; returns its exit status.
int BadUsage(const std::string& error)
{
    std::fprintf(stderr, "patchjoin-render: %s (see --help)\n", error.c_str());
    return 2;
}

// Reports that files cannot be written, one line each; returns the exit status.
int CannotWrite(const std::vector<std::string>& errors)
{
    for (const std::string& error : errors) std::fprintf(stderr, "patchjoin-render: %s\n", error.c_str());
    return 2;
}

// The files of one run, all opened before anything is drawn.
struct TRenderOutputs {
    std::unique_ptr<TOutputFile> picture, points, obj, materials, stl;

    // Returns the files opened, in the order they are written: the points while drawing, the others after.
    std::vector<TOutputFile*> InWritingOrder() const
    {
        std::vector<TOutputFile*> files;
        for (TOutputFile* file : {points.get(), picture.get(), obj.get(), materials.get(), stl.get()})
            if (file) files.push_back(file);
        return files;
    }
};

// A file the run writes: how the messages name its option, and its name.
struct NamedOutput {
    std::string option, name;
};

// Returns the files that options name, in the order they are opened.
std::vector<NamedOutput> OutputNames(const TRenderOptions& options)
{
    std::vector<NamedOutput> names{{"'-o'", options.output}};
    if (options.points) names.push_back({"'--points'", *options.points});
    if (options.obj) {
        names.push_back({"'--obj'", *options.obj});
        names.push_back({"the materials of '--obj'", MaterialsFileName(*options.obj)});
    }
    if (options.stl) names.push_back({"'--stl'", *options.stl});
    return names;
}

// Returns the error of two options that name the same file, or "".
std::string SameFiles(const std::vector<NamedOutput>& names)
{
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = a + 1; b < names.size(); ++b)
            if (SameFile(names[a].name, names[b].name))
                return names[a].option + " and " + names[b].option + " name the same file " + Quoted(names[b].name);
    return "";
}

// Returns the files opened for writing, or sets error and returns what was opened so far.
TRenderOutputs OpenOutputs(const TRenderOptions& options, std::string& error)
{
    TRenderOutputs files;
    files.picture = TOutputFile::Open(options.output, error);
    if (error.empty() && options.points) files.points = TOutputFile::Open(*options.points, error);
    if (error.empty() && options.obj) files.obj = TOutputFile::Open(*options.obj, error);
    if (error.empty() && options.obj) files.materials = TOutputFile::Open(MaterialsFileName(*options.obj), error);
    if (error.empty() && options.stl) files.stl = TOutputFile::Open(*options.stl, error);
    return files;
}

// Writes the mesh files of the patches recorded from the drawing of net.
void WriteMeshes(const TRenderOutputs& files, const TMeshRecorder& mesh, const TNet& net, const std::string& objName)
{
    const std::vector<TMeshPatch> patches = mesh.Patches();
    const TNormalAt normalAt = [&net](int p, Extended u, Extended v) {
        TControlNet patch;
        ResetNetFrom(patch, net, p / net.PatchColumns(), p % net.PatchColumns());
        return LimitNormal(patch, u, v);
    };
    if (files.obj) {
        files.obj->Wrote(WriteAll(ObjBytes(patches, mesh.GridSize(), normalAt, MaterialsFileName(objName)), files.obj->Stream()));
        files.materials->Wrote(WriteAll(MtlBytes(patches), files.materials->Stream()));
    }
    if (files.stl) files.stl->Wrote(WriteAll(StlBytes(patches, mesh.GridSize(), normalAt), files.stl->Stream()));
}

// Completes every file, then moves them all into place; returns the error of each file that
// could not be completed, or else of the move, or none.
std::vector<std::string> FinishAndCommit(const TRenderOutputs& files)
{
    std::vector<std::string> errors;
    for (TOutputFile* file : files.InWritingOrder())
        if (std::string error = file->Finish(); !error.empty()) errors.push_back(error);
    if (errors.empty())
        if (std::string error = TOutputFile::CommitAll(files.InWritingOrder()); !error.empty()) errors.push_back(error);
    return errors;
}

// Returns the net of --net (a file, or "-": standard input), or none after saying why it is refused.
std::optional<TNet> LoadNet(const std::string& name)
{
    if (name != "-") {
        TNetReading reading = ReadNetFile(name);
        if (!reading.Net) std::fprintf(stderr, "patchjoin-render: %s\n", NetRefusal(name, reading).c_str());
        return std::move(reading.Net);
    }
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY); // the bytes as they are: CR LF kept, no end at Ctrl+Z
#endif
    TNetReading reading = ReadNetStream(stdin);
    if (!reading.Net)
        std::fprintf(stderr, "patchjoin-render: cannot load net from standard input: %s\n", NetProblem(reading).c_str());
    return std::move(reading.Net);
}

// Returns the exit status after drawing net and writing the files.
int Render(const TRenderOptions& options, const TNet& net)
{
    if (const std::string same = SameFiles(OutputNames(options)); !same.empty()) return BadUsage(same);
    RemoveTemporaryFilesOnSignals();
    std::string error;
    const TRenderOutputs files = OpenOutputs(options, error);
    if (!error.empty()) return CannotWrite({error});
    THeadlessProgram program;
    TObserverList observers;
    std::optional<TPointsCsv> points;
    if (files.points) observers.Add(points.emplace(*files.points, kGridSize));
    std::optional<TDrawnPolylines> polylines;
    if (options.format->needsVectors) observers.Add(polylines.emplace());
    std::optional<TMeshRecorder> mesh;
    if (files.obj || files.stl) observers.Add(mesh.emplace(kGridSize));
    program.View().SetObserver(&observers);
    bool refused = false; // whether a note is a fault, which makes the status 1
    for (const TRenderNote& note : ApplyRenderOptions(program, options, options.net ? &net : nullptr)) {
        std::fprintf(stderr, "patchjoin-render: %s\n", note.text.c_str());
        refused |= note.fault;
    }
    const std::string fault = program.ClickStart();
    program.View().SetObserver(nullptr);
    if (!fault.empty()) std::fprintf(stderr, "patchjoin-render: %s.\n", fault.c_str());
    errno = 0;
    const TDrawnPicture drawn{program.Picture(), polylines ? &*polylines : nullptr};
    files.picture->Wrote(WriteAll(options.format->bytes(drawn), files.picture->Stream()));
    if (mesh) WriteMeshes(files, *mesh, net, options.obj.value_or(""));
    const std::vector<std::string> errors = FinishAndCommit(files);
    if (!errors.empty()) return CannotWrite(errors);
    return fault.empty() && !refused ? 0 : 1;
}

// Prints text on standard output; returns the exit status.
int Print(const std::string& text)
{
    const std::string error = WriteStandardOutput(text);
    return error.empty() ? 0 : CannotWrite({error});
}

// Returns the exit status of the run that the arguments ask for.
int Run(const std::vector<std::string>& args)
{
    std::string error;
    const TRenderOptions options = ParseRenderOptions(args, error);
    if (!error.empty()) return BadUsage(error);
    if (options.help) return Print(RenderUsage());
    std::optional<TNet> net;
    if (options.net && !(net = LoadNet(*options.net))) return 2;
    const TNet& current = net ? *net : DesignNet();
    if (const std::string refusal = LabRefusal(options, current); !refusal.empty()) return BadUsage(refusal);
    if (options.seam || options.seamJson) return Print(SeamReportOf(options, current));
    return Render(options, current);
}

} // namespace

int main(int argc, char** argv)
{
    ReserveClosedStandardStreams();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) { // the outputs' temporary files are gone with the stack
        std::fputs("patchjoin-render: out of memory\n", stderr);
        return 2;
    }
}
