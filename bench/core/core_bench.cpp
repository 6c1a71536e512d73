// Speed of the whole drawing and of its inner steps, on the default picture, of the drawing
// of a larger net, and of the gestures on a 32 x 32 net (841 patches): a turn, a point dragged,
// a turn with the seams shown, and a net file loaded.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/ControlPanel.h"
#include "Interaction/Document.h"
#include "Interaction/Headless.h"
#include "Overlays/NetOverlay.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "Shading/Shading.h"
#include "platform/arith.h"
#include "wave_net.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Returns the program, started headless once, with the panel's initial inputs.
THeadlessProgram& Program()
{
    static THeadlessProgram program;
    return program;
}

// A drawing from scratch: what drawings keep for the next is dropped before each.
void DrawFromScratch(const TControl_Panel& panel)
{
    Program().Document().DropKept();
    DrawConnection(panel);
}

void BM_DrawConnection(benchmark::State& state)
{
    const TControl_Panel& panel = Program().Panel();
    for (auto _ : state) DrawFromScratch(panel);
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
    for (auto _ : state) DrawFromScratch(panel);
    program.SetNet(DesignNet());
    const int patches = net.PatchRows() * net.PatchColumns();
    state.counters["per_patch"] =
        benchmark::Counter(patches, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawNet10x10)->Unit(benchmark::kMillisecond);

// The program's view with the 32 x 32 net, fit and drawn once, as loading it leaves it; the
// panel's inputs, the net and the options go back to the start-up ones when it ends.
class TBigNetView {
public:
    explicit TBigNetView(bool showNet = false, bool showSeam = false) : program_(Program())
    {
        ShowWaveNet32x32(Gestures(), showNet, showSeam);
    }
    ~TBigNetView()
    {
        Gestures().SetShowNetQuietly(false);
        Gestures().SetShowSeamQuietly(false);
        Gestures().SetNetQuietly(DesignNet());
        program_.SetInputs(DesignInputs());
    }
    TDocument& Gestures() { return program_.Document(); }
    TImage& Image() { return *program_.View().Image; }
    TDraw3D& View() { return program_.View(); }

private:
    THeadlessProgram& program_;
};

// One turn step of the 32 x 32 net after its first drawing: a degree and back, each drawn.
void TurnSteps(benchmark::State& state, bool showSeam)
{
    TBigNetView view(false, showSeam);
    bool right = true;
    for (auto _ : state) {
        view.Gestures().View().TurnBy(right ? 1 : -1, 0);
        right = !right;
    }
}

void BM_Turn_32x32(benchmark::State& state) { TurnSteps(state, false); }
BENCHMARK(BM_Turn_32x32)->Unit(benchmark::kMillisecond);

// The same with Show seam: the seams and their curvature combs drawn over the patches.
void BM_Seam_32x32(benchmark::State& state) { TurnSteps(state, true); }
BENCHMARK(BM_Seam_32x32)->Unit(benchmark::kMillisecond);

// A pointer move of a drag of one point of the 32 x 32 net (the net shown), 3 pixels and back:
// the point moves and the net is drawn.
void BM_Drag_32x32(benchmark::State& state)
{
    TBigNetView view(true);
    const int row = kDraggedRow, column = kDraggedColumn;
    TPixelPlace place;
    if (!NetPointPlace(view.View(), view.Gestures().Net().At(row, column), place)) {
        state.SkipWithError("the point lies outside the picture");
        return;
    }
    const double x = StoreDouble(place.X), y = StoreDouble(place.Y);
    const TPoint3D before = view.Gestures().Net().At(row, column);
    view.Image().MouseDown(TMouseButton::mbLeft, {}, x, y);
    bool out = true;
    for (auto _ : state) {
        view.Image().MouseMove({}, x + (out ? 3 : 0), y);
        out = !out;
    }
    view.Image().MouseMove({}, x + 3, y);
    const TPoint3D after = view.Gestures().Net().At(row, column);
    view.Image().MouseUp(TMouseButton::mbLeft, {}, x + 3, y);
    const bool moved = after.X != before.X || after.Y != before.Y || after.Z != before.Z;
    if (!moved) state.SkipWithError("the press did not grab the point");
}
BENCHMARK(BM_Drag_32x32)->Unit(benchmark::kMillisecond);

// A net file of a 32 x 32 net loaded: read, the view fit to it, drawn. Two files by turns, so
// that each load brings a net other than the one shown.
void BM_Load_32x32(benchmark::State& state)
{
    TBigNetView view;
    const TWaveNetFiles files("patchjoin-bench-32x32");
    if (!files.Written()) {
        state.SkipWithError("cannot write the net files");
        return;
    }
    int n = 0;
    for (auto _ : state) view.Gestures().Commands().OpenNet(files.File(n++));
    if (view.Gestures().Net().Rows() != 32 || view.Gestures().UndoCount() == 0) state.SkipWithError("the nets were not loaded");
}
BENCHMARK(BM_Load_32x32)->Unit(benchmark::kMillisecond);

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
