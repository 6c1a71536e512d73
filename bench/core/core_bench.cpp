// Speed of the whole drawing and of its inner steps, on the default picture, and of the drawing
// of a larger net.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Headless.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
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
    const TLineColour c = kFirstPatchColour;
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

// One patch point from the row terms of its u, as the wireframe evaluates every grid point.
void BM_PatchPointFromTerms(benchmark::State& state)
{
    const std::array<double, kGridSize> grid = GridParameters();
    ResetControlNet();
    TBasisValues basis[kGridSize];
    TRowTerms terms[kGridSize];
    for (int n = 0; n < kGridSize; ++n) {
        basis[n] = BasisValuesAt(grid[n]);
        terms[n] = RowTermsOf(ControlNet, basis[n]);
    }
    TPoint3D P;
    int n = 0;
    for (auto _ : state) {
        PatchPointFromTerms(P, terms[n / kGridSize], basis[n % kGridSize]);
        benchmark::DoNotOptimize(P);
        n = n == kGridSize * kGridSize - 1 ? 0 : n + 1;
    }
}
BENCHMARK(BM_PatchPointFromTerms);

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

} // namespace
