// The line rasteriser: integer steps from the left end, pixels written
// straight into the bitmap's rows.
#include "Graph3d_2005/Draw3D.h"
#include "Graph3d_2005/LinePixels.h"

#include <utility>

namespace {

bool Inside(const TPixelPoint& p, int32_t width, int32_t height)
{
    return p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height;
}

} // namespace

bool TDraw3D::Draws(const TPixelPoint& P1, const TPixelPoint& P2) const
{
    const int32_t width = Image->Width(), height = Image->Height();
    return Inside(P1, width, height) && Inside(P2, width, height);
}

void TDraw3D::PutLine(const TPixelPoint& P1, const TPixelPoint& P2, uint8_t R, uint8_t G, uint8_t B)
{
    if (!Draws(P1, P2)) return;
    TBitmap& bitmap = Image->Bitmap();
    ForEachLinePixel(P1, P2, [&](int32_t x, int32_t y) {
        uint8_t* pixel = bitmap.ScanLine(y) + 3 * x;
        pixel[0] = B;
        pixel[1] = G;
        pixel[2] = R;
    });
}
