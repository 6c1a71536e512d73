// The pixels of a line between two pixels, in the rasteriser's order: integer steps from the
// left end. PutLine writes exactly these; a drawing that tests each pixel first visits them here.
#pragma once

#include "Graph3d_2005/Points.h"

#include <cstdint>
#include <utility>

// Calls visit(x, y) for every pixel of the line from P1 to P2 (both ends included), from its left
// end (for a vertical line, from P1).
template <class F>
void ForEachLinePixel(const TPixelPoint& P1, const TPixelPoint& P2, F&& visit)
{
    TPixelPoint p = P1, to = P2;
    if (to.X < p.X) std::swap(p, to);
    const int32_t dx = to.X - p.X, dy = to.Y - p.Y;
    const int32_t a = dy < 0 ? -dy : dy, s = dy < 0 ? -1 : 1;
    visit(p.X, p.Y);
    // Vertical, horizontal and diagonal lines are the limits of these two rules.
    if (a > dx) {
        // |dy| > dx: one pixel per row; the column moves right when D > 0.
        int32_t D = 2 * dx - a;
        while (p.Y != to.Y) {
            p.Y += s;
            if (D > 0) {
                ++p.X;
                D += 2 * (dx - a);
            } else {
                D += 2 * dx;
            }
            visit(p.X, p.Y);
        }
    } else {
        // |dy| <= dx: one pixel per column; the row moves by s when D > 0.
        int32_t D = 2 * a - dx;
        while (p.X < to.X) {
            ++p.X;
            if (D > 0) {
                p.Y += s;
                D += 2 * (a - dx);
            } else {
                D += 2 * a;
            }
            visit(p.X, p.Y);
        }
    }
}
