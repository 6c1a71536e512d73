#include "Seam/SurfaceNormal.h"

namespace {

// Below this fraction of the sizes it sums, a derivative or a cross product is rounding noise.
constexpr double kNoise = 1e-12;

Extended Size(Extended x)
{
    return x < 0 ? -x : x;
}

// Returns the sum of the sizes of the terms of the partial derivative that PatchDerivative forms
// (ku times in u, kv times in v): how large its rounding may be.
Extended DerivativeSize(const TControlNet& net, int ku, int kv, Extended u, Extended v)
{
    Extended size = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const TPoint3D& p = net[i][j];
            size += Size(BasisDerivative(i, ku, u) * BasisDerivative(j, kv, v)) * (Size(p.X) + Size(p.Y) + Size(p.Z));
        }
    return size;
}

Extended Length(const TExtendedPoint& a)
{
    return SquareRoot(a.X * a.X + a.Y * a.Y + a.Z * a.Z);
}

} // namespace

TPoint3D LimitNormal(const TControlNet& net, Extended u, Extended v)
{
    // Every term is a finite double times a basis value: no sum, product or square leaves the
    // extended range, and the one division is by a length far above zero.
    const TExtendedPoint su = PatchDerivative(net, 1, 0, u, v), sv = PatchDerivative(net, 0, 1, u, v);
    const Extended lengthU = Length(su), lengthV = Length(sv);
    if (lengthU <= kNoise * DerivativeSize(net, 1, 0, u, v) || lengthV <= kNoise * DerivativeSize(net, 0, 1, u, v))
        return {};
    const TExtendedPoint n{su.Y * sv.Z - su.Z * sv.Y, su.Z * sv.X - su.X * sv.Z, su.X * sv.Y - su.Y * sv.X};
    const Extended length = Length(n);
    if (length <= kNoise * lengthU * lengthV) return {};
    return {StoreDouble(Divide(n.X, length)), StoreDouble(Divide(n.Y, length)), StoreDouble(Divide(n.Z, length))};
}
