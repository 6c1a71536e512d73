#include "BSpline.h"

TPoint3D ControlNet[4][4];
void (*PatchPointObserver)(const TPoint3D& P, Real48 u, Real48 v) = nullptr;

namespace {

constexpr TPoint3D kInitialNet[4][4] = {
    {{-300, -150, -90}, {-300, -50, -40}, {-300, 100, -20}, {-300, 150, -100}},
    {{-50, -150, 40}, {-50, -50, 120}, {-50, 50, 140}, {-50, 150, -30}},
    {{50, -150, 20}, {50, -50, 90}, {50, 50, 100}, {50, 150, -50}},
    {{150, -150, -40}, {150, -50, 40}, {150, 100, -40}, {150, 150, -110}},
};

constexpr Extended kScale = 1.0L / 36.0L;

// Accumulates the 16 terms of one coordinate, storing the sum after each.
template <class Coordinate>
double TensorSum(Real48 u, Real48 v, Coordinate coordinate)
{
    double sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Extended a = Extended{Basis(i, u)} * coordinate(ControlNet[i][j]);
            sum = StoreDouble(sum + Extended{Basis(j, v)} * a);
        }
    return sum;
}

} // namespace

void ResetControlNet()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) ControlNet[i][j] = kInitialNet[i][j];
}

Real48 Basis(int i, Real48 t)
{
    const Extended x = t;
    switch (i) {
    case 0: {
        const Extended a = 1 - x;
        const Extended b = (1 - x) * a;
        return ((1 - x) * b) * kScale;
    }
    case 1: {
        const Extended p = x * (x * (x * 3));
        const Extended q = x * (x * 6);
        return ((p - q) + 4) * kScale;
    }
    case 2: {
        const Extended p = x * (x * (x * -3));
        const Extended q = x * (x * 3) + p;
        return ((x * 3 + q) + 1) * kScale;
    }
    default:
        return (x * (x * x)) * kScale;
    }
}

void PatchPoint(TPoint3D& P, Real48 u, Real48 v)
{
    P.X = TensorSum(u, v, [](const TPoint3D& c) { return c.X; });
    P.Y = TensorSum(u, v, [](const TPoint3D& c) { return c.Y; });
    P.Z = TensorSum(u, v, [](const TPoint3D& c) { return c.Z; });
    if (PatchPointObserver) PatchPointObserver(P, u, v);
}
