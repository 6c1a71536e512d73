// The larger nets whose drawing the benchmarks and the timing programs measure.
#pragma once

#include "ControlPanel/Net.h"
#include "platform/arith.h"

#include <cmath>

// Returns a 10 x 10 net, a wave of 49 patches over the square the default view shows.
inline TNet WaveNet10x10()
{
    TNet net(10, 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            net.At(r, c) = {-300.0 + 50 * r, -200.0 + 50 * c, StoreDouble(Extended{60} * std::sin(r * 0.8) * std::cos(c * 0.7))};
    return net;
}

// Returns a 32 x 32 net, the largest a net file holds: a wave of 841 patches over about the square
// of the 10 x 10 one.
inline TNet WaveNet32x32()
{
    TNet net(32, 32);
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            net.At(r, c) = {-300.0 + 15 * r, -200.0 + 15 * c, StoreDouble(Extended{60} * std::sin(r * 0.25) * std::cos(c * 0.22))};
    return net;
}
