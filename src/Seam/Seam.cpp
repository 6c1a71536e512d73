#include "Seam.h"

#include "ControlPanel/Surface.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Extended kScale = Extended{1} / 36;

// Returns the k-th derivative of the unscaled polynomial i at t.
Extended UnscaledDerivative(int i, int k, Extended t)
{
    const Extended s = 1 - t;
    switch (i * 4 + k) {
    case 0: return s * s * s;
    case 1: return -3 * s * s;
    case 2: return 6 * s;
    case 3: return -6;
    case 4: return 3 * t * t * t - 6 * t * t + 4;
    case 5: return 9 * t * t - 12 * t;
    case 6: return 18 * t - 12;
    case 7: return 18;
    case 8: return -3 * t * t * t + 3 * t * t + 3 * t + 1;
    case 9: return -9 * t * t + 6 * t + 3;
    case 10: return -18 * t + 6;
    case 11: return -18;
    case 12: return t * t * t;
    case 13: return 3 * t * t;
    case 14: return 6 * t;
    default: return 6;
    }
}

// Returns the distance between a and b.
Extended Distance(const TExtendedPoint& a, const TExtendedPoint& b)
{
    const Extended dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
    return SquareRoot(dx * dx + dy * dy + dz * dz);
}

// Returns the point of the patch of net at (u, v) as the picture draws it, widened.
TExtendedPoint DrawnPoint(const TControlNet& net, Real48 u, Real48 v)
{
    TPoint3D p;
    PatchPointOf(net, p, u, v);
    return {p.X, p.Y, p.Z};
}

// Returns quantity k (0 the drawn position, else the k-th derivative in u) of the patch of net at (u, v).
TExtendedPoint Quantity(const TControlNet& net, int k, Real48 u, Real48 v)
{
    return k == 0 ? DrawnPoint(net, u, v) : PatchDerivativeU(net, k, u, v);
}

} // namespace

TJoinedNets JoinedNets()
{
    TJoinedNets nets;
    ResetNet(nets.First);
    ResetNet(nets.Second);
    ShiftNet(nets.Second);
    return nets;
}

Extended BasisDerivative(int i, int k, Extended t)
{
    return UnscaledDerivative(i, k, t) * kScale;
}

TExtendedPoint PatchDerivativeU(const TControlNet& net, int k, Extended u, Extended v)
{
    TExtendedPoint sum;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Extended w = BasisDerivative(i, k, u) * BasisDerivative(j, 0, v);
            sum.X += w * net[i][j].X;
            sum.Y += w * net[i][j].Y;
            sum.Z += w * net[i][j].Z;
        }
    return sum;
}

std::array<TSeamDifference, 4> SeamDifferences(const TJoinedNets& nets)
{
    std::array<TSeamDifference, 4> result{};
    double v = 0;
    for (int n = 0; n < 21; ++n, v = StoreDouble(Extended{v} + 0.05))
        for (int k = 0; k < 4; ++k) {
            const TExtendedPoint first = Quantity(nets.First, k, 1, v);
            const Extended d = Distance(first, Quantity(nets.Second, k, 0, v));
            if (d > result[k].Largest) {
                result[k].Largest = d;
                result[k].AtV = static_cast<double>(Extended{Real48(v)});
            }
            result[k].LargestLength = std::max(result[k].LargestLength, Distance(first, {}));
        }
    return result;
}
