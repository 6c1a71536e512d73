// Time of one whole drawing, for comparing builds where Google Benchmark cannot be built, as
// under Wine and node and in the page: DrawConnection on the default picture, and the drawing of
// a 10 x 10 net (49 patches) with the same inputs; with "shade" after the samples, the same in
// each surface mode but the wireframe, named as core_bench's BM_Shade_<Mode>_Design and _10x10.
// Prints the median over samples of many drawings of each.
#include "ControlPanel/ControlPanel.h"
#include "Interaction/Document.h"
#include "Interaction/Headless.h"
#include "ControlPanel/Net.h"
#include "ControlPanel/Surface.h"
#include "Shading/Shading.h"
#include "wave_net.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The times of drawings of the panel's inputs, in microseconds: each sample the mean of as many
// drawings as take about 50 ms; sorted.
struct TTimes {
    std::vector<double> Samples;
    int PerSample = 1;
};

// Draws the panel's inputs from scratch: what drawings keep for the next is dropped first.
void DrawFromScratch(TDocument& document, const TControl_Panel& panel)
{
    document.DropKept();
    DrawConnection(panel);
}

TTimes TimeDrawings(TDocument& document, const TControl_Panel& panel, int samples)
{
    TTimes t;
    for (;;) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < t.PerSample; ++i) DrawFromScratch(document, panel);
        if (Clock::now() - start > std::chrono::milliseconds(50)) break;
        t.PerSample *= 2;
    }
    for (int s = 0; s < samples; ++s) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < t.PerSample; ++i) DrawFromScratch(document, panel);
        t.Samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / t.PerSample);
    }
    std::sort(t.Samples.begin(), t.Samples.end());
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    const int samples = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    THeadlessProgram program;
    const TTimes design = TimeDrawings(program.Document(), program.Panel(), samples);
    std::printf("DrawConnection median %.1f us, min %.1f us (%d samples of %d drawings)\n",
                design.Samples[design.Samples.size() / 2], design.Samples.front(), samples, design.PerSample);
    const TNet wave = WaveNet10x10();
    program.SetNet(wave);
    const TTimes net = TimeDrawings(program.Document(), program.Panel(), samples);
    const double median = net.Samples[net.Samples.size() / 2];
    std::printf("10 x 10 net (%d patches) median %.2f ms, %.1f us per patch, min %.2f ms (%d samples of %d drawings)\n",
                wave.PatchRows() * wave.PatchColumns(), median / 1000, median / (wave.PatchRows() * wave.PatchColumns()),
                net.Samples.front() / 1000, samples, net.PerSample);
    if (argc < 3 || std::strcmp(argv[2], "shade") != 0) return 0;
    TShading shading;
    program.SetSurface(&shading);
    for (const TShadeModeRow& row : ShadeModes()) {
        if (row.Mode == TShadeMode::Wireframe) continue;
        TShadeSettings settings;
        settings.Mode = row.Mode;
        shading.SetSettings(settings);
        std::string name = row.Name;
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        for (const bool onWave : {false, true}) {
            program.SetNet(onWave ? wave : DesignNet());
            const TTimes t = TimeDrawings(program.Document(), program.Panel(), samples);
            std::printf("BM_Shade_%s_%s median %.2f ms, min %.2f ms (%d samples of %d drawings)\n", name.c_str(),
                        onWave ? "10x10" : "Design", t.Samples[t.Samples.size() / 2] / 1000, t.Samples.front() / 1000,
                        samples, t.PerSample);
        }
    }
    program.SetSurface(nullptr);
    return 0;
}
