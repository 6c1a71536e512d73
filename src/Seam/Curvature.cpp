#include "Curvature.h"

namespace {

// Below this fraction of the sum of its terms' sizes a derivative is rounding noise.
constexpr double kNoise = 1e-12;

// Returns the size of x.
Extended Size(Extended x)
{
    return x < 0 ? -x : x;
}

// Returns the sum of the sizes of the terms of the k-th derivative across family's seams of the
// patch of net, as DerivativeAcross sums them: how large its rounding may be.
Extended TermSize(const TControlNet& net, TSeamFamily family, int k, Extended across, Extended along)
{
    Extended sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const bool rows = family == TSeamFamily::Rows;
            const Extended w = BasisDerivative(i, rows ? k : 0, rows ? across : along) *
                               BasisDerivative(j, rows ? 0 : k, rows ? along : across);
            const TPoint3D& p = net[i][j];
            sum += Size(w) * (Size(p.X) + Size(p.Y) + Size(p.Z));
        }
    return sum;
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

} // namespace

bool IsolineCurvature(const TControlNet& net, TSeamFamily family, Extended across, Extended along, TExtendedPoint& kappa)
{
    // Every term is a finite double times a basis value, so no sum, product or square here
    // leaves the extended range; the one division is by a square far above zero.
    const TExtendedPoint c1 = DerivativeAcross(net, family, 1, across, along);
    const TExtendedPoint c2 = DerivativeAcross(net, family, 2, across, along);
    const Extended size1 = TermSize(net, family, 1, across, along), size2 = TermSize(net, family, 2, across, along);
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
