// One patch as 21 isolines of constant u and 21 of constant v.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/KeptPatches.h"
#include "Graph3d_2005/Draw3D.h"
#include "ControlPanel/Surface.h"

double NextGridParameter(double parameter, double step)
{
    return StoreDouble(Extended{parameter} + step);
}

bool WithinGrid(double parameter, double step)
{
    return parameter <= 1 + Extended{step};
}

std::array<double, kGridSize> GridParameters()
{
    std::array<double, kGridSize> values{};
    int n = 0;
    for (double t = 0; WithinGrid(t, kGridStep); t = NextGridParameter(t, kGridStep)) values[n++] = t;
    return values;
}

double DrawnTop(double x1, double x2, double y1, int32_t width, int32_t height)
{
    return StoreDouble(Divide((Extended{x2} - x1) * static_cast<Extended>(height), static_cast<Extended>(width)) + y1);
}

void PrepareStandInGrid(TPatchGrid& grid, const TPatchStandIn& standIn)
{
    const std::array<double, kGridSize> values = GridParameters();
    for (int n = 0; n < kGridSize; ++n) {
        grid.Parameters[n] = {Real48(values[n]), {}};
        grid.Steps[n] = values[n];
    }
    grid.Steps[kGridSize] = NextGridParameter(values[kGridSize - 1], kGridStep);
    grid.StandIn = &standIn;
}

void PrepareGridParameters(TPatchGrid& grid)
{
    const std::array<double, kGridSize> values = GridParameters();
    for (int n = 0; n < kGridSize; ++n) {
        const Real48 value = values[n];
        grid.Parameters[n] = {value, BasisValuesAt(value)};
        grid.Steps[n] = values[n];
    }
    grid.Steps[kGridSize] = NextGridParameter(values[kGridSize - 1], kGridStep);
    grid.StandIn = nullptr;
}

void PrepareGrid(TPatchGrid& grid, const TControlNet& net)
{
    PrepareGridParameters(grid);
    for (int n = 0; n < kGridSize; ++n) grid.Terms[n] = RowTermsOf(net, grid.Parameters[n].Basis);
}

namespace {

// Shows the point evaluated at grid parameters (u, v) to the view's observer, if any.
void Report(const TDraw3D& view, const TPoint3D& P, const TGridParameter& u, const TGridParameter& v)
{
    if (TDrawObserver* observer = view.Observer())
        observer->PointEvaluated(P, static_cast<double>(Extended{u.Value}), static_cast<double>(Extended{v.Value}));
}

// Storage for a T left uninitialised where every part is written before it is read (the points'
// and the extended reals' types zero themselves).
template <class T> union TUninitialised {
    TUninitialised() {}
    ~TUninitialised() {}
    T Value;
};

// Where the first family of isolines mapped the patch's points.
struct TMappedGrid {
    TMappedPoint Mapped[kGridSize][kGridSize];
};

// Draws the isolines of constant u through the grid points, mapping every one into mapped: the
// points kept where kept is given, else each evaluated as the drawing evaluates it, into out.
void DrawIsolinesOfU(TDraw3D& view, const TPatchGrid& grid, const TPatchGridPoints* kept, TPatchGridPoints& out,
                     TMappedGrid& mapped, uint8_t r, uint8_t g, uint8_t b)
{
    const auto draw = [&](int n, int k, const TPoint3D& P) {
        if (k == 0) view.U = grid.Steps[n];
        view.V = grid.Steps[k];
        if (!kept) out.Points[n][k] = P;
        view.LinePoints[k] = P;
        Report(view, P, grid.Parameters[n], grid.Parameters[k]);
        if (k + 1 < kGridSize) return;
        view.V = grid.Steps[kGridSize];
        view.Polyline3D(view.LinePoints, kGridSize, r, g, b, mapped.Mapped[n]);
    };
    if (kept) {
        for (int n = 0; n < kGridSize; ++n)
            for (int k = 0; k < kGridSize; ++k) draw(n, k, kept->Points[n][k]);
    } else {
        ForEachDrawnPoint(grid, draw);
    }
    view.U = grid.Steps[kGridSize];
}

// Draws the isolines of constant v through the same points. Projecting and mapping a point
// again would give the same bits, and the first family met any fault of it already.
void DrawIsolinesOfV(TDraw3D& view, const TPatchGrid& grid, const TPatchGridPoints& points, const TMappedGrid& in,
                     uint8_t r, uint8_t g, uint8_t b)
{
    for (int m = 0; m < kGridSize; ++m) {
        view.V = grid.Steps[m];
        TMappedPoint line[kGridSize];
        for (int k = 0; k < kGridSize; ++k) {
            view.U = grid.Steps[k];
            view.LinePoints[k] = points.Points[k][m];
            line[k] = in.Mapped[k][m];
            Report(view, points.Points[k][m], grid.Parameters[k], grid.Parameters[m]);
        }
        view.U = grid.Steps[kGridSize];
        view.PolylineMapped(line, kGridSize, r, g, b);
    }
    view.V = grid.Steps[kGridSize];
}

} // namespace

void SetPatchView(TDraw3D& view, double alfa, double beta)
{
    // The picture's own proportions fix the top bound, whatever SetY2 showed
    // from the window's client size in its own order of operations.
    view.Y2 = DrawnTop(view.X1, view.X2, view.Y1, view.Image->Width(), view.Image->Height());
    view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
    view.SetAxonometry(alfa, beta);
}

namespace {

// Draws the wireframe of grid's patch into Draw3D in colour (r, g, b): through the points kept,
// where kept is given, else through those evaluated, into out (where given).
void DrawGridPatch(double alfa, double beta, const TPatchGrid& grid, const TPatchGridPoints* kept, TPatchGridPoints* out,
                   uint8_t r, uint8_t g, uint8_t b)
{
    TDraw3D& view = *Draw3D;
    SetPatchView(view, alfa, beta);
    view.StepU = kGridStep;
    view.StepV = kGridStep;
    // The first family evaluates (or takes) every grid point; the second draws the same points
    // again, so it takes them from there instead of evaluating them anew. The first family
    // writes every point and every mapped point before the second reads it.
    TUninitialised<TMappedGrid> mapped;
    TUninitialised<TPatchGridPoints> own;
    if (!out) out = &own.Value;
    DrawIsolinesOfU(view, grid, kept, *out, mapped.Value, r, g, b);
    DrawIsolinesOfV(view, grid, kept ? *kept : *out, mapped.Value, r, g, b);
}

} // namespace

void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b)
{
    Draw3D->ForgetAxonometry();
    DrawPatch(alfa, beta, r, g, b, nullptr, 0);
}

void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b, TKeptPatches* kept, size_t index)
{
    TUninitialised<TPatchGrid> grid;
    // The points kept for this patch's net: only projected, mapped and drawn again.
    if (const TPatchGridPoints* points = kept ? kept->PointsFor(index, ControlNet) : nullptr) {
        PrepareGridParameters(grid.Value);
        DrawGridPatch(alfa, beta, grid.Value, points, nullptr, r, g, b);
        return;
    }
    // Evaluated where they are kept, they count as kept once the drawing of the patch has come
    // to its end: a fault before leaves none.
    PrepareGrid(grid.Value, ControlNet);
    TPatchGridPoints* points = kept ? kept->Begin(index, ControlNet) : nullptr;
    DrawGridPatch(alfa, beta, grid.Value, nullptr, points, r, g, b);
    if (kept) kept->Keep(index);
}

void DrawStandInPatch(double alfa, double beta, const TPatchStandIn& standIn, uint8_t r, uint8_t g, uint8_t b)
{
    TPatchGrid grid;
    PrepareStandInGrid(grid, standIn);
    DrawGridPatch(alfa, beta, grid, nullptr, nullptr, r, g, b);
}
