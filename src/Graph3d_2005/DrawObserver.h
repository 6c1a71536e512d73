// A watcher of the drawing: sees the evaluated points and the mapped segments
// as the view draws them, without changing a bit of the picture.
#pragma once

#include "Graph3d_2005/Points.h"
#include "platform/arith.h"

#include <cstdint>

// A place in the bitmap's pixel frame before rounding to whole pixels.
struct TPixelPlace {
    Extended X = 0, Y = 0;
};

// What a caller may watch of a drawing. Owned by the caller, held by the view.
class TDrawObserver {
public:
    virtual ~TDrawObserver() = default;
    // Sees the patch point at (u, v) as the wireframe puts it into LinePoints, once for each of
    // the two families, with u and v as their 6-byte values.
    virtual void PointEvaluated(const TPoint3D& /*P*/, double /*u*/, double /*v*/) {}
    // Sees the start of a polyline of Count points in colour (R, G, B) (every Polyline3D call).
    virtual void PolylineStarted(uint16_t /*Count*/, uint8_t /*R*/, uint8_t /*G*/, uint8_t /*B*/) {}
    // Sees a segment once both its ends are mapped without fault, before it is rasterised:
    // its ends as the values the screen mapping rounds, and whether the rasteriser draws it
    // (it leaves out a segment with an end outside the bitmap).
    virtual void SegmentMapped(const TPixelPlace& /*From*/, const TPixelPlace& /*To*/, bool /*Drawn*/, uint8_t /*R*/,
                               uint8_t /*G*/, uint8_t /*B*/)
    {
    }
};
