#include "Seam/Curvature.h"

namespace {

// Below this fraction of the sum of its terms' sizes a derivative is rounding noise.
constexpr double kNoise = 1e-12;

// Returns the size of x.
Extended Size(Extended x)
{
    return x < 0 ? -x : x;
}

// The first two derivatives of an isoline across a family's seams, and for each the sum of the
// sizes of the terms it sums: how large its rounding may be.
struct TIsolineDerivatives {
    TExtendedPoint First, Second;
    Extended FirstSize = 0, SecondSize = 0;
};

// Returns the derivatives of the isoline of the patch of net across family's seams at the
// parameters across and along them, summed in DerivativeAcross's order.
TIsolineDerivatives DerivativesOf(const TControlNet& net, TSeamFamily family, Extended across, Extended along)
{
    Extended first[4], second[4], value[4];
    for (int n = 0; n < 4; ++n)
        first[n] = BasisDerivative(n, 1, across), second[n] = BasisDerivative(n, 2, across), value[n] = BasisDerivative(n, 0, along);
    TIsolineDerivatives d;
    const bool rows = family == TSeamFamily::Rows;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const int a = rows ? i : j, b = rows ? j : i; // the indices across and along
            const Extended w1 = rows ? first[a] * value[b] : value[b] * first[a];
            const Extended w2 = rows ? second[a] * value[b] : value[b] * second[a];
            const TPoint3D& p = net[i][j];
            d.First = {d.First.X + w1 * p.X, d.First.Y + w1 * p.Y, d.First.Z + w1 * p.Z};
            d.Second = {d.Second.X + w2 * p.X, d.Second.Y + w2 * p.Y, d.Second.Z + w2 * p.Z};
            const Extended size = Size(p.X) + Size(p.Y) + Size(p.Z);
            d.FirstSize += Size(w1) * size;
            d.SecondSize += Size(w2) * size;
        }
    return d;
}

// Returns a x b.
TExtendedPoint Cross(const TExtendedPoint& a, const TExtendedPoint& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// Returns the length of a.
Extended Length(const TExtendedPoint& a)
{
    return SquareRoot(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
}

// Sets kappa to the curvature vector of the isoline whose derivatives are d, and returns whether
// it has one. Every term is a finite double times a basis value, so no sum, product or square
// here leaves the extended range; the one division is by a square far above zero.
bool CurvatureOf(const TIsolineDerivatives& d, TExtendedPoint& kappa)
{
    const TExtendedPoint &c1 = d.First, &c2 = d.Second;
    const Extended size1 = d.FirstSize, size2 = d.SecondSize;
    const Extended length1 = Length(c1);
    if (length1 <= kNoise * size1 || length1 < 1e-300) return false;
    const TExtendedPoint bend = Cross(c1, c2);
    kappa = {};
    if (Length(bend) <= kNoise * (length1 * size2 + Length(c2) * size1)) return true;
    const TExtendedPoint normal = Cross(bend, c1);
    const Extended square = length1 * length1 * length1 * length1;
    kappa = {Divide(normal.X, square), Divide(normal.Y, square), Divide(normal.Z, square)};
    return true;
}

} // namespace

bool IsolineCurvature(const TControlNet& net, TSeamFamily family, Extended across, Extended along, TExtendedPoint& kappa)
{
    return CurvatureOf(DerivativesOf(net, family, across, along), kappa);
}

bool IsolineCurvature(const TPatchSurface& patch, TSeamFamily family, Extended across, Extended along, TExtendedPoint& kappa)
{
    // The derivatives across as the seam report takes them of that patch.
    const bool rows = family == TSeamFamily::Rows;
    const Extended u = rows ? across : along, v = rows ? along : across;
    TIsolineDerivatives d;
    d.First = patch.Derivative(rows ? 1 : 0, rows ? 0 : 1, u, v);
    d.Second = patch.Derivative(rows ? 2 : 0, rows ? 0 : 2, u, v);
    d.FirstSize = patch.DerivativeSize(rows ? 1 : 0, rows ? 0 : 1, u, v);
    d.SecondSize = patch.DerivativeSize(rows ? 2 : 0, rows ? 0 : 2, u, v);
    return CurvatureOf(d, kappa);
}
