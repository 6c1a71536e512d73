// patchjoin-render: does what start-up and one click on Start do, without a
// window system, and writes the picture (and optionally the patch points).
#include "image_files.h"
#include "render_options.h"

#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Headless.h"
#include "Graph3d_2005/Draw3D.h"
#include "Seam/Seam.h"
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

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* pointsFile = nullptr;
int pointsWritten = 0;

// Writes one CSV line; the labels follow from the order in which DrawPatch
// evaluates: per patch 21 lines of constant u, then 21 of constant v, 21 points each.
void WritePoint(const TPoint3D& P, double u, double v)
{
    const int n = pointsWritten++;
    const int inPatch = n % kPointsPerPatch;
    std::fprintf(pointsFile, "%d,%c,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", n / kPointsPerPatch + 1,
                 inPatch < kPointsPerFamily ? 'u' : 'v', inPatch % kPointsPerFamily / 21, inPatch % 21,
                 u, v, P.X, P.Y, P.Z);
}

// Writes every evaluated point to pointsFile.
class PointWriter : public TDrawObserver {
public:
    void PointEvaluated(const TPoint3D& P, double u, double v) override { WritePoint(P, u, v); }
};

// Returns the file opened for writing, or null after reporting why it cannot be.
File OpenForWriting(const std::string& name)
{
    File file(std::fopen(name.c_str(), "wb"));
    if (!file) std::fprintf(stderr, "patchjoin-render: cannot write '%s': %s\n", name.c_str(), std::strerror(errno));
    return file;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Returns the exit status after drawing and writing the files.
int Render(const RenderOptions& options)
{
    File image = OpenForWriting(options.output);
    if (!image) return 2;
    File points;
    PointWriter pointWriter;
    THeadlessProgram program;
    if (!options.points.empty()) {
        points = OpenForWriting(options.points);
        if (!points) return 2;
        std::fprintf(points.get(), "patch,family,line,index,u,v,X,Y,Z\n");
        pointsFile = points.get();
        program.View().SetObserver(&pointWriter);
    }
    program.SetInputs({options.x1, options.x2, options.y1, options.alfa, options.beta});
    const std::string fault = program.ClickStart();
    if (!fault.empty()) std::fprintf(stderr, "%s.\n", fault.c_str());
    const TBitmap& bitmap = program.Picture();
    const bool written = EndsWith(options.output, ".bmp") ? WriteBmp(bitmap, image.get()) : WritePng(bitmap, image.get());
    if (!written || (points && std::fflush(points.get()) != 0)) {
        std::fprintf(stderr, "patchjoin-render: cannot write the output files\n");
        return 2;
    }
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
    if (!error.empty()) {
        std::fprintf(stderr, "patchjoin-render: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(RenderUsage().c_str(), stdout);
        return 0;
    }
    if (options.seam) return PrintSeam();
    return Render(options);
}
