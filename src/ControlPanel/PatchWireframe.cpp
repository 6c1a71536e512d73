// One patch as 21 isolines of constant u and 21 of constant v.
#include "BSpline.h"
#include "Graph3d_2005/Draw3D.h"
#include "Surface.h"

namespace {

// Returns the parameter advanced by one step, stored as a 64-bit real.
double Advance(double parameter, double step)
{
    return StoreDouble(Extended{parameter} + step);
}

// Returns whether the parameter has not passed 1 + step (formed in extended precision).
bool WithinRange(double parameter, double step)
{
    return parameter <= 1 + Extended{step};
}

// Sets the k-th point of the view's buffer to the patch point at (U, V) and shows it to the observer.
void EvaluateInto(TDraw3D& view, uint16_t k)
{
    const Real48 u = view.U, v = view.V;
    PatchPoint(view.LinePoints[k], u, v);
    if (TDrawObserver* observer = view.Observer())
        observer->PointEvaluated(view.LinePoints[k], static_cast<double>(Extended{u}), static_cast<double>(Extended{v}));
}

} // namespace

void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b)
{
    TDraw3D& view = *Draw3D;
    // The picture's own proportions fix the top bound, whatever SetY2 showed
    // from the window's client size in its own order of operations.
    const Extended height = view.Image->Height(), width = view.Image->Width();
    view.Y2 = StoreDouble(Divide((Extended{view.X2} - view.X1) * height, width) + view.Y1);
    view.SetWindow(view.X1, view.X2, view.Y1, view.Y2);
    view.SetAxonometry(alfa, beta);
    view.StepU = 0.05;
    view.StepV = 0.05;
    for (view.U = 0; WithinRange(view.U, view.StepU); view.U = Advance(view.U, view.StepU)) {
        uint16_t k = 0;
        for (view.V = 0; WithinRange(view.V, view.StepV); view.V = Advance(view.V, view.StepV))
            EvaluateInto(view, k++);
        view.Polyline3D(view.LinePoints, k, r, g, b);
    }
    for (view.V = 0; WithinRange(view.V, view.StepV); view.V = Advance(view.V, view.StepV)) {
        uint16_t k = 0;
        for (view.U = 0; WithinRange(view.U, view.StepU); view.U = Advance(view.U, view.StepU))
            EvaluateInto(view, k++);
        view.Polyline3D(view.LinePoints, k, r, g, b);
    }
}
