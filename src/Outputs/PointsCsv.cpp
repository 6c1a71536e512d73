#include "Outputs/PointsCsv.h"

#include "ControlPanel/Surface.h"

namespace {

constexpr int kPointsPerFamily = kGridSize * kGridSize;
constexpr int kPointsPerPatch = 2 * kPointsPerFamily;

} // namespace

TPointsCsv::TPointsCsv(TOutputFile& file) : file_(file)
{
    file_.Wrote(std::fputs("patch,family,line,index,u,v,X,Y,Z\n", file_.Stream()) >= 0);
}

// The labels follow from the order in which DrawPatch evaluates: per patch
// kGridSize lines of constant u, then as many of constant v, kGridSize points each.
// The patches come in the drawing's order, i then j, so patch (i, j) of a net with C
// columns is number i * (C - 3) + j + 1: the design net's are 1 and 2.
void TPointsCsv::PointEvaluated(const TPoint3D& P, double u, double v)
{
    const int n = written_++;
    const int inPatch = n % kPointsPerPatch;
    file_.Wrote(std::fprintf(file_.Stream(), "%d,%c,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", n / kPointsPerPatch + 1,
                             inPatch < kPointsPerFamily ? 'u' : 'v', inPatch % kPointsPerFamily / kGridSize, inPatch % kGridSize, u,
                             v, P.X, P.Y, P.Z) >= 0);
}
