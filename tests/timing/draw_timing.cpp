// Time of one whole drawing (DrawConnection on the default picture), for
// comparing builds where Google Benchmark cannot be built, as under Wine and node.
// Prints the median over samples of many drawings, in microseconds.
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Headless.h"
#include "ControlPanel/Surface.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    THeadlessProgram program;
    const TControl_Panel& panel = program.Panel();
    using Clock = std::chrono::steady_clock;
    // As many drawings per sample as take about 50 ms.
    int perSample = 1;
    for (;;) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < perSample; ++i) DrawConnection(panel);
        if (Clock::now() - start > std::chrono::milliseconds(50)) break;
        perSample *= 2;
    }
    std::vector<double> times;
    for (int s = 0; s < samples; ++s) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < perSample; ++i) DrawConnection(panel);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / perSample);
    }
    std::sort(times.begin(), times.end());
    std::printf("DrawConnection median %.1f us, min %.1f us (%d samples of %d drawings)\n", times[times.size() / 2],
                times.front(), samples, perSample);
    return 0;
}
