// Points of model space, of the picture plane and of the bitmap, and the colours drawn there.
#pragma once

#include "platform/bitmap.h"

#include <cstdint>

// A point or vector of model space.
struct TPoint3D {
    double X = 0, Y = 0, Z = 0;
};

// A point of the picture plane in model units: X to the right, Y upward.
struct TPoint2D {
    double X = 0, Y = 0;
};

// A pixel position: X the column from the left, Y the row from the top.
struct TPixelPoint {
    int32_t X = 0, Y = 0;
};

