// The line rasteriser: integer steps from the left end, pixels written
// straight into the bitmap's rows.
#include "Graph3d_2005/Draw3D.h"

#include <utility>

namespace {

bool Inside(const TPixelPoint& p, int32_t width, int32_t height)
{
    return p.X >= 0 && p.X < width && p.Y >= 0 && p.Y < height;
}

struct TPen {
    TBitmap& bitmap;
    uint8_t R, G, B;
    uint8_t* row = nullptr;

    void EnterRow(int32_t y) { row = bitmap.ScanLine(y); }
    void Set(int32_t x)
    {
        row[3 * x] = B;
        row[3 * x + 1] = G;
        row[3 * x + 2] = R;
    }
};

// |dy| <= dx: one pixel per column; the row moves by s when D > 0.
void Shallow(TPen& pen, TPixelPoint p, int32_t x2, int32_t dx, int32_t a, int32_t s)
{
    int32_t D = 2 * a - dx;
    while (p.X < x2) {
        ++p.X;
        if (D > 0) {
            p.Y += s;
            D += 2 * (a - dx);
            pen.EnterRow(p.Y);
        } else {
            D += 2 * a;
        }
        pen.Set(p.X);
    }
}

// |dy| > dx: one pixel per row; the column moves right when D > 0.
void Steep(TPen& pen, TPixelPoint p, int32_t y2, int32_t dx, int32_t a, int32_t s)
{
    int32_t D = 2 * dx - a;
    while (p.Y != y2) {
        p.Y += s;
        if (D > 0) {
            ++p.X;
            D += 2 * (dx - a);
        } else {
            D += 2 * dx;
        }
        pen.EnterRow(p.Y);
        pen.Set(p.X);
    }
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
    TPixelPoint from = P1, to = P2;
    if (to.X < from.X) std::swap(from, to);
    const int32_t dx = to.X - from.X, dy = to.Y - from.Y;
    const int32_t a = dy < 0 ? -dy : dy, s = dy < 0 ? -1 : 1;
    TPen pen{Image->Bitmap(), R, G, B};
    pen.EnterRow(from.Y);
    pen.Set(from.X);
    // Vertical, horizontal and diagonal lines are the limits of these two rules.
    if (a > dx) Steep(pen, from, to.Y, dx, a, s);
    else Shallow(pen, from, to.X, dx, a, s);
}
