// A patch that the drawing draws in place of one of the net's, declared here and provided from
// above (the continuity lab's broken patch, a Bézier patch of its own): the wireframe samples
// it on the same grid, in the colour of the patch it stands for.
#pragma once

#include "Graph3d_2005/Points.h"
#include "platform/real48.h"

class TPatchStandIn {
public:
    // Returns whether patch (i, j) of the net is drawn by the stand-in instead.
    virtual bool StandsFor(int i, int j) const = 0;
    // Sets P to the stand-in's point at (u, v) as drawn.
    virtual void PointAt(TPoint3D& P, Real48 u, Real48 v) const = 0;
    // Sets B to the stand-in's 4 x 4 Bézier points in the drawn surface's scale, [row with u][column with v].
    virtual void BezierPointsOf(TPoint3D (&B)[4][4]) const = 0;

protected:
    ~TPatchStandIn() = default;
};
