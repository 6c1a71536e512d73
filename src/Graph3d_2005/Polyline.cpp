// Segments and polylines of model space, projected and rasterised.
#include "Draw3D.h"

void TDraw3D::Segment3D(const TPoint3D& P, const TPoint3D& Q, uint8_t R, uint8_t G, uint8_t B)
{
    const TPoint2D p = Project(P);
    const TPoint2D q = Project(Q);
    TPixelPoint from, to;
    from.X = ScreenX(p.X);
    from.Y = ScreenY(p.Y);
    to.X = ScreenX(q.X);
    to.Y = ScreenY(q.Y);
    PutLine(from, to, R, G, B);
}

void TDraw3D::Polyline3D(const TPoint3D (&Points)[kLinePointsCapacity], uint16_t Count, uint8_t R, uint8_t G, uint8_t B)
{
    for (int i = 0; i + 1 < Count; ++i) Segment3D(Points[i], Points[i + 1], R, G, B);
}
