// The --points file: every evaluated patch point as one CSV line.
#pragma once

#include "Outputs/OutputFile.h"

#include "Graph3d_2005/DrawObserver.h"

// Writes each point the view evaluates, in order, with its patch (numbered from 1 in the
// drawing's order), family, line and index.
class TPointsCsv : public TDrawObserver {
public:
    // Writes the header line to file, which receives the points while this lives; the drawing
    // evaluates its lines linePoints points each, as many lines of each family a patch.
    TPointsCsv(TOutputFile& file, int linePoints);
    void PointEvaluated(const TPoint3D& P, double u, double v) override;

private:
    TOutputFile& file_;
    int linePoints_, familyPoints_, patchPoints_;
    int written_ = 0;
};
