// Speed of the whole drawing and of its inner steps, on the default picture, and of the drawing
// of a larger net.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "Interaction/Headless.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "Shading/Shading.h"
#include "platform/arith.h"
#include "wave_net.h"

#include <benchmark/benchmark.h>

namespace {

// Returns the program, started headless once, with the panel's initial inputs.
THeadlessProgram& Program()
{
    static THeadlessProgram program;
    return program;
}

void BM_DrawConnection(benchmark::State& state)
{
    const TControl_Panel& panel = Program().Panel();
    for (auto _ : state) DrawConnection(panel);
}
BENCHMARK(BM_DrawConnection)->Unit(benchmark::kMicrosecond);

// The whole drawing of the 10 x 10 net with the default inputs, as Start draws it; the counter
// gives the time per patch.
void BM_DrawNet10x10(benchmark::State& state)
{
    THeadlessProgram& program = Program();
    const TNet net = WaveNet10x10();
    program.SetNet(net);
    const TControl_Panel& panel = program.Panel();
    for (auto _ : state) DrawConnection(panel);
    program.SetNet(DesignNet());
    const int patches = net.PatchRows() * net.PatchColumns();
    state.counters["per_patch"] =
        benchmark::Counter(patches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawNet10x10)->Unit(benchmark::kMillisecond);

void BM_DrawPatch(benchmark::State& state)
{
    DrawConnection(Program().Panel());
    ResetControlNet();
    const TColour c = kFirstPatchColour;
    for (auto _ : state) DrawPatch(30, 20, c.R, c.G, c.B);
}
BENCHMARK(BM_DrawPatch)->Unit(benchmark::kMicrosecond);

void BM_PatchPoint(benchmark::State& state)
{
    // The wireframe's parameter values, visited point by point as the grid.
    const std::array<double, kGridSize> grid = GridParameters();
    ResetControlNet();
    TPoint3D P;
    int n = 0;
    for (auto _ : state) {
        PatchPoint(P, grid[n / kGridSize], grid[n % kGridSize]);
        benchmark::DoNotOptimize(P);
        n = n == kGridSize * kGridSize - 1 ? 0 : n + 1;
    }
}
BENCHMARK(BM_PatchPoint);

// A shallow line across most of the image, the longest kind the picture has.
void BM_PutLine(benchmark::State& state)
{
    TDraw3D& view = Program().View();
    const TPixelPoint from{20, 400}, to{480, 150};
    for (auto _ : state) view.PutLine(from, to, 200, 0, 0);
}
BENCHMARK(BM_PutLine);

// One extended operation over 256 operand pairs of the drawing's sizes (products of
// coordinates and basis values, sums of them); the counter gives the time per operation.
template <class Operation> void ExtendedOperation(benchmark::State& state, Operation operation)
{
    Extended a[256], b[256];
    for (int i = 0; i < 256; ++i) {
        a[i] = Extended(i * 37 % 301 - 150) / 7;
        b[i] = Extended(i * 53 % 211 + 1) / 211;
    }
    for (auto _ : state)
        for (int i = 0; i < 256; ++i) {
            Extended r = operation(a[i], b[i]);
            benchmark::DoNotOptimize(r);
        }
    state.counters["per_operation"] =
        benchmark::Counter(256, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(ExtendedOperation, Add, [](Extended a, Extended b) { return a + b; });
BENCHMARK_CAPTURE(ExtendedOperation, Multiply, [](Extended a, Extended b) { return a * b; });
BENCHMARK_CAPTURE(ExtendedOperation, Divide, [](Extended a, Extended b) { return a / b; });

// The surface modes: the whole drawing as Start draws it, from scratch, of the design net and of
// the 10 x 10 wave, in each mode but the wireframe (BM_DrawConnection's).
void ShadeBench(benchmark::State& state, TShadeMode mode, bool wave)
{
    THeadlessProgram& program = Program();
    TShading shading;
    TShadeSettings settings;
    settings.Mode = mode;
    shading.SetSettings(settings);
    program.SetSurface(&shading);
    if (wave) program.SetNet(WaveNet10x10());
    const TControl_Panel& panel = program.Panel();
    for (auto _ : state) DrawConnection(panel);
    program.SetSurface(nullptr);
    program.SetNet(DesignNet());
}

// Registers BM_Shade_<Mode>_Design and BM_Shade_<Mode>_10x10 for modes 2..8.
const bool kShadeBenchmarks = [] {
    for (const TShadeModeRow& row : ShadeModes()) {
        if (row.Mode == TShadeMode::Wireframe) continue;
        std::string name = row.Name;
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        const TShadeMode mode = row.Mode;
        benchmark::RegisterBenchmark(("BM_Shade_" + name + "_Design").c_str(),
                                     [mode](benchmark::State& s) { ShadeBench(s, mode, false); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Shade_" + name + "_10x10").c_str(),
                                     [mode](benchmark::State& s) { ShadeBench(s, mode, true); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
