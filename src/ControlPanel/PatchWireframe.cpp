// One patch as 21 isolines of constant u and 21 of constant v.
#include "BSpline.h"
#include "Graph3d_2005/Draw3D.h"
#include "Surface.h"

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

namespace {

// What the sampling needs of one grid parameter: its 6-byte value and its basis values.
struct TGridParameter {
    Real48 Value;
    TBasisValues Basis;
};

// The grid's parameters and, for each value of u, the products that every point at that u
// shares. The loops always take the same 21 values, so these are worked out once per patch.
struct TPatchGrid {
    TGridParameter Parameters[kGridSize];
    TRowTerms Terms[kGridSize];
};

// Fills in the grid of the patch of net, with the parameters that the sampling loops take.
void PrepareGrid(TPatchGrid& grid, const TControlNet& net)
{
    const std::array<double, kGridSize> values = GridParameters();
    for (int n = 0; n < kGridSize; ++n) {
        const Real48 value = values[n];
        grid.Parameters[n] = {value, BasisValuesAt(value)};
        grid.Terms[n] = RowTermsOf(net, grid.Parameters[n].Basis);
    }
}

// Shows the point evaluated at grid parameters (u, v) to the view's observer, if any.
void Report(const TDraw3D& view, const TPoint3D& P, const TGridParameter& u, const TGridParameter& v)
{
    if (TDrawObserver* observer = view.Observer())
        observer->PointEvaluated(P, static_cast<double>(Extended{u.Value}), static_cast<double>(Extended{v.Value}));
}

} // namespace

void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b)
{
    TDraw3D& view = *Draw3D;
    // The picture's own proportions fix the top bound, whatever SetY2 showed
    // from the window's client size in its own order of operations.
    view.Y2 = DrawnTop(view.X1, view.X2, view.Y1, view.Image->Width(), view.Image->Height());
    view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
    view.SetAxonometry(alfa, beta);
    view.StepU = kGridStep;
    view.StepV = kGridStep;
    TPatchGrid grid;
    PrepareGrid(grid, ControlNet);
    // The first family evaluates every grid point; the second draws the same
    // points again, so it takes them from here instead of evaluating them anew.
    TPoint3D points[kGridSize][kGridSize];
    int n = 0;
    for (view.U = 0; WithinGrid(view.U, view.StepU); view.U = NextGridParameter(view.U, view.StepU), ++n) {
        uint16_t k = 0;
        for (view.V = 0; WithinGrid(view.V, view.StepV); view.V = NextGridParameter(view.V, view.StepV), ++k) {
            PatchPointFromTerms(points[n][k], grid.Terms[n], grid.Parameters[k].Basis);
            view.LinePoints[k] = points[n][k];
            Report(view, points[n][k], grid.Parameters[n], grid.Parameters[k]);
        }
        view.Polyline3D(view.LinePoints, k, r, g, b);
    }
    int m = 0;
    for (view.V = 0; WithinGrid(view.V, view.StepV); view.V = NextGridParameter(view.V, view.StepV), ++m) {
        uint16_t k = 0;
        for (view.U = 0; WithinGrid(view.U, view.StepU); view.U = NextGridParameter(view.U, view.StepU), ++k) {
            view.LinePoints[k] = points[k][m];
            Report(view, points[k][m], grid.Parameters[k], grid.Parameters[m]);
        }
        view.Polyline3D(view.LinePoints, k, r, g, b);
    }
}
