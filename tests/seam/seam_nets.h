// Small nets for the seam tests.
#pragma once

#include "ControlPanel/Net.h"

#include <cstdint>

// Returns a rows x columns net of small whole numbers from a fixed seed (-9..9 per coordinate,
// spread over the hundreds as the design net is), the same on every platform.
inline TNet RandomNet(int rows, int columns, uint32_t seed)
{
    TNet net(rows, columns);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 16) % 19) - 9;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = 100.0 * r + 7 * next(), y = 100.0 * c + 7 * next(), z = 10.0 * next();
            net.At(r, c) = {x, y, z};
        }
    return net;
}

// Returns the rows x columns net whose point (r, c) is point(r, c).
template <class F>
TNet NetOf(int rows, int columns, F point)
{
    TNet net(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) net.At(r, c) = point(r, c);
    return net;
}
