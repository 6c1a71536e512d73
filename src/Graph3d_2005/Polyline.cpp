// Segments and polylines of model space, projected and rasterised.
#include "Graph3d_2005/Draw3D.h"

namespace {

// Returns picture-plane point p mapped by the view, the column rounded before the row.
TMappedPoint Mapped(const TDraw3D& view, const TPoint2D& p)
{
    TMappedPoint m;
    m.Place = {view.PlaceX(p.X), view.PlaceY(p.Y)};
    m.Pixel.X = RoundToInt32(m.Place.X);
    m.Pixel.Y = RoundToInt32(m.Place.Y);
    return m;
}

} // namespace

void TDraw3D::DrawMapped(const TMappedPoint& From, const TMappedPoint& To, uint8_t R, uint8_t G, uint8_t B)
{
    if (observer_) observer_->SegmentMapped(From.Place, To.Place, Draws(From.Pixel, To.Pixel), R, G, B);
    PutLine(From.Pixel, To.Pixel, R, G, B);
}

void TDraw3D::Segment3D(const TPoint3D& P, const TPoint3D& Q, uint8_t R, uint8_t G, uint8_t B)
{
    const TPoint2D p = Project(P);
    const TPoint2D q = Project(Q);
    const TMappedPoint from = Mapped(*this, p);
    const TMappedPoint to = Mapped(*this, q);
    DrawMapped(from, to, R, G, B);
}

void TDraw3D::Polyline3D(const TPoint3D (&Points)[kLinePointsCapacity], uint16_t Count, uint8_t R, uint8_t G, uint8_t B,
                         TMappedPoint* MappedPoints)
{
    if (observer_) observer_->PolylineStarted(Count, R, G, B);
    if (Count < 2) return;
    // As Segment3D for each pair, but an inner point, the end of one segment and the
    // start of the next, is projected and mapped once: both times would give the same
    // bits, and the first fault still comes at the same step.
    const TPoint2D first = Project(Points[0]);
    TPoint2D next = Project(Points[1]);
    TMappedPoint from = Mapped(*this, first);
    if (MappedPoints) MappedPoints[0] = from;
    for (int i = 1;; ++i) {
        const TMappedPoint to = Mapped(*this, next);
        if (MappedPoints) MappedPoints[i] = to;
        DrawMapped(from, to, R, G, B);
        if (i + 1 >= Count) break;
        next = Project(Points[i + 1]);
        from = to;
    }
}

void TDraw3D::PolylineMapped(const TMappedPoint* Points, uint16_t Count, uint8_t R, uint8_t G, uint8_t B)
{
    if (observer_) observer_->PolylineStarted(Count, R, G, B);
    for (int i = 1; i < Count; ++i) DrawMapped(Points[i - 1], Points[i], R, G, B);
}
