// The larger net whose drawing the benchmarks and the timing programs measure.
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
