// Segments and polylines of model space, projected and rasterised.
#include "Draw3D.h"

void TDraw3D::Segment3D(const TPoint3D& P, const TPoint3D& Q, uint8_t R, uint8_t G, uint8_t B)
{
    const TPoint2D p = Project(P);
    const TPoint2D q = Project(Q);
    const TPixelPlace fromPlace{PlaceX(p.X), PlaceY(p.Y)};
    const TPixelPlace toPlace{PlaceX(q.X), PlaceY(q.Y)};
    TPixelPoint from, to;
    from.X = RoundToInt32(fromPlace.X);
    from.Y = RoundToInt32(fromPlace.Y);
    to.X = RoundToInt32(toPlace.X);
    to.Y = RoundToInt32(toPlace.Y);
    if (observer_) observer_->SegmentMapped(fromPlace, toPlace, R, G, B);
    PutLine(from, to, R, G, B);
}

void TDraw3D::Polyline3D(const TPoint3D (&Points)[kLinePointsCapacity], uint16_t Count, uint8_t R, uint8_t G, uint8_t B)
{
    if (observer_) observer_->PolylineStarted(Count, R, G, B);
    for (int i = 0; i + 1 < Count; ++i) Segment3D(Points[i], Points[i + 1], R, G, B);
}
