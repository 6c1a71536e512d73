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

// The direction a patch moves in along one parameter at a point, and its length.
struct TTangent {
    TExtendedPoint Direction;
    Extended Length = 0;
};

// Returns the tangent along u (inU) or v at (u, v): the first derivative, or where it vanishes
// the lowest higher one that does not (up to the third), turned the way the first derivative
// points just inside the patch; a length of 0 where all three vanish.
TTangent TangentAt(const TControlNet& net, bool inU, Extended u, Extended v)
{
    const Extended at = inU ? u : v;
    for (int k = 1; k <= 3; ++k) {
        TExtendedPoint d = inU ? PatchDerivative(net, k, 0, u, v) : PatchDerivative(net, 0, k, u, v);
        const Extended length = Length(d);
        if (length <= kNoise * (inU ? DerivativeSize(net, k, 0, u, v) : DerivativeSize(net, 0, k, u, v))) continue;
        // Near the parameter's end the inside lies below it: there the k-th derivative times
        // h^(k-1), h < 0, points as the first derivative does.
        if (at > Extended{0.5} && k % 2 == 0) d = {-d.X, -d.Y, -d.Z};
        return {d, length};
    }
    return {};
}

} // namespace

TPoint3D LimitNormal(const TControlNet& net, Extended u, Extended v)
{
    // Every term is a finite double times a basis value: no sum, product or square leaves the
    // extended range, and the one division is by a length far above zero.
    const TTangent su = TangentAt(net, true, u, v), sv = TangentAt(net, false, u, v);
    if (su.Length == 0 || sv.Length == 0) return {};
    const TExtendedPoint &a = su.Direction, &b = sv.Direction;
    const TExtendedPoint n{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    const Extended length = Length(n);
    if (length <= kNoise * su.Length * sv.Length) return {};
    return {StoreDouble(Divide(n.X, length)), StoreDouble(Divide(n.Y, length)), StoreDouble(Divide(n.Z, length))};
}
