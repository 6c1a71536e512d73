#include "BSpline.h"

TPoint3D ControlNet[4][4];

namespace {

constexpr TPoint3D kInitialNet[4][4] = {
    {{-300, -150, -90}, {-300, -50, -40}, {-300, 100, -20}, {-300, 150, -100}},
    {{-50, -150, 40}, {-50, -50, 120}, {-50, 50, 140}, {-50, 150, -30}},
    {{50, -150, 20}, {50, -50, 90}, {50, 50, 100}, {50, 150, -50}},
    {{150, -150, -40}, {150, -50, 40}, {150, 100, -40}, {150, 150, -110}},
};

// Returns t through an opaque step, so that the compiler cannot merge equal
// calls of the inlined Basis: each term evaluates both its basis values.
Real48 Fresh(Real48 t)
{
    asm volatile("" : "+m"(t));
    return t;
}

// Accumulates the 16 terms of one coordinate, storing the sum after each.
double TensorSum(Real48 u, Real48 v, double TPoint3D::*coordinate)
{
    double sum = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            const Extended a = Extended{Basis(i, Fresh(u))} * (ControlNet[i][j].*coordinate);
            sum = StoreDouble(sum + Extended{Basis(j, Fresh(v))} * a);
        }
    return sum;
}

} // namespace

void ResetControlNet()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) ControlNet[i][j] = kInitialNet[i][j];
}

void PatchPoint(TPoint3D& P, Real48 u, Real48 v)
{
    P.X = TensorSum(u, v, &TPoint3D::X);
    P.Y = TensorSum(u, v, &TPoint3D::Y);
    P.Z = TensorSum(u, v, &TPoint3D::Z);
}
