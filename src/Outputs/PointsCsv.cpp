#include "Outputs/PointsCsv.h"

TPointsCsv::TPointsCsv(TOutputFile& file, int linePoints)
    : file_(file), linePoints_(linePoints), familyPoints_(linePoints * linePoints), patchPoints_(2 * familyPoints_)
{
    file_.Wrote(std::fputs("patch,family,line,index,u,v,X,Y,Z\n", file_.Stream()) >= 0);
}

// The labels follow from the order in which DrawPatch evaluates: per patch
// linePoints lines of constant u, then as many of constant v, linePoints points each.
// The patches come in the drawing's order, i then j, so patch (i, j) of a net with C
// columns is number i * (C - 3) + j + 1: the design net's are 1 and 2.
void TPointsCsv::PointEvaluated(const TPoint3D& P, double u, double v)
{
    const int n = written_++;
    const int inPatch = n % patchPoints_;
    file_.Wrote(std::fprintf(file_.Stream(), "%d,%c,%d,%d,%.17g,%.17g,%.17g,%.17g,%.17g\n", n / patchPoints_ + 1,
                             inPatch < familyPoints_ ? 'u' : 'v', inPatch % familyPoints_ / linePoints_, inPatch % linePoints_, u,
                             v, P.X, P.Y, P.Z) >= 0);
}
