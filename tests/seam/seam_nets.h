// Small nets for the seam tests.
#pragma once

#include "ControlPanel/Net.h"

#include <cstdint>
#include <vector>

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

// Returns the net of rows whose X are xs (times 100) and whose points follow, column by column,
// the profile zs of Y = -250, -150, ... 250 lifted by each row's lift: the roofs of
// examples/fold.cpt and examples/doubled.cpt, point for point as those files hold them.
inline TNet RoofNet(const std::vector<int>& xs)
{
    // The lift of a row by its X, and the profile along it, as the files write them.
    auto row = [](int x) {
        const int a = x < 0 ? -x : x;
        if (a == 3) return std::vector<double>{-225, -207.5, -179.7, -179.7, -207.5, -225};
        if (a == 2) return std::vector<double>{-25, -7.5, 20.3, 20.3, -7.5, -25};
        if (a == 1) return std::vector<double>{95, 112.5, 140.3, 140.3, 112.5, 95};
        return std::vector<double>{175, 192.5, 220.3, 220.3, 192.5, 175};
    };
    TNet net(static_cast<int>(xs.size()), 6);
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < 6; ++c) net.At(r, c) = {100.0 * xs[static_cast<size_t>(r)], -250.0 + 100 * c, row(xs[static_cast<size_t>(r)])[static_cast<size_t>(c)]};
    return net;
}

// examples/fold.cpt: the ridge row tripled; examples/doubled.cpt: the same row doubled.
inline TNet FoldNet() { return RoofNet({-3, -2, -1, 0, 0, 0, 1, 2, 3}); }
inline TNet DoubledNet() { return RoofNet({-3, -2, -1, 0, 0, 1, 2, 3}); }
