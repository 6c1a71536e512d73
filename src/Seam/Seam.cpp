/*
 * Measures how far neighbouring patches of a cubic net disagree along their shared boundaries, in
 * position and in the first three derivatives across. A net is cut into 4 x 4 patch nets, the
 * seams of a family are numbered and visited in turn, and each seam's two sides are evaluated at
 * the grid parameters along it. All derivatives come from one table of basis polynomials through
 * PatchDerivative. The result record is carried from seam to seam and only ever raised, so it must
 * start at zero.
 */
#include "Seam/Seam.h"

#include "ControlPanel/Surface.h"

#include <algorithm>
#include <cmath>

namespace {

// Returns the k-th derivative of the unscaled polynomial i at t.
Extended UnscaledDerivative(int i, int k, Extended t)
{
    const Extended s = 1 - t;
    // One number selects polynomial and order: i = 1, k = 2 gives 6, the case 18t - 12. k must
    // stay within 0..3, since i = 0, k = 4 would land on case 4, the value of polynomial 1.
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

// Returns quantity k (0 the drawn position, else the k-th derivative across family's seams) of the
// patch of net at the parameters across and along them.
TExtendedPoint Quantity(const TControlNet& net, TSeamFamily family, int k, Real48 across, Real48 along)
{
    // Position goes through the drawing's own evaluation, so a gap includes its rounding;
    // derivatives are summed in extended precision.
    if (k > 0) return DerivativeAcross(net, family, k, across, along);
    return family == TSeamFamily::Rows ? DrawnPoint(net, across, along) : DrawnPoint(net, along, across);
}

// Takes the differences across one seam, first at 1 against second at 0, into result.
void AddSeam(TSeamDifferences& result, const TControlNet& first, const TControlNet& second, TSeamFamily family,
             TSeamPlace seam)
{
    for (const double along : GridParameters())
        for (int k = 0; k < 4; ++k) {
            const TExtendedPoint a = Quantity(first, family, k, 1, along);
            const Extended d = Distance(a, Quantity(second, family, k, 0, along));
            // Strictly greater, so among equal differences the first seam and parameter met are
            // kept, and a difference of zero records no place.
            if (d > result[k].Largest) {
                result[k].Largest = d;
                // The parameter as Quantity received it, after rounding to Real48.
                result[k].At = static_cast<double>(Extended{Real48(along)});
                result[k].Seam = seam;
            }
            result[k].LargestLength = std::max(result[k].LargestLength, Distance(a, {}));
        }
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
    return UnscaledDerivative(i, k, t) * kBasisScale;
}

TExtendedPoint PatchDerivative(const TControlNet& net, int ku, int kv, Extended u, Extended v)
{
    Extended bu[4], bv[4];
    for (int i = 0; i < 4; ++i) bu[i] = BasisDerivative(i, ku, u), bv[i] = BasisDerivative(i, kv, v);
    TExtendedPoint sum;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // IsolineCurvature for a control net sums in this same order; reordering one alone
            // could make their roundings differ.
            const Extended w = bu[i] * bv[j];
            sum.X += w * net[i][j].X;
            sum.Y += w * net[i][j].Y;
            sum.Z += w * net[i][j].Z;
        }
    return sum;
}

TExtendedPoint PatchDerivativeU(const TControlNet& net, int k, Extended u, Extended v)
{
    return PatchDerivative(net, k, 0, u, v);
}

TExtendedPoint DerivativeAcross(const TControlNet& net, TSeamFamily family, int k, Extended across, Extended along)
{
    return family == TSeamFamily::Rows ? PatchDerivative(net, k, 0, across, along)
                                       : PatchDerivative(net, 0, k, along, across);
}

void PatchNetOf(const TNet& net, int i, int j, TControlNet& patch)
{
    ResetNetFrom(patch, net, i, j);
}

int SeamCount(const TNet& net, TSeamFamily family)
{
    const int rows = net.Rows() - 3, columns = net.Columns() - 3;
    // Needed before multiplying: a 2 x 2 net has rows = columns = -1, and (-2) * (-1) would report
    // 2 seams.
    if (rows < 1 || columns < 1) return 0;
    return family == TSeamFamily::Rows ? (rows - 1) * columns : rows * (columns - 1);
}

TSeamPlace NthSeam(const TNet& net, TSeamFamily family, int n)
{
    // Seams in one row of patches. With 7 net columns the Columns family has 3, so n = 4 is seam
    // (1, 1). n must be below SeamCount: with 4 net columns that family has none, and the division
    // would be by zero.
    const int columns = net.Columns() - 3 - (family == TSeamFamily::Columns ? 1 : 0);
    return {n / columns, n % columns};
}

TSeamPlace SecondPatch(TSeamFamily family, TSeamPlace seam)
{
    return family == TSeamFamily::Rows ? TSeamPlace{seam.Row + 1, seam.Column} : TSeamPlace{seam.Row, seam.Column + 1};
}

TSeamDifferences SeamDifferences(const TJoinedNets& nets)
{
    TSeamDifferences result{};
    AddSeam(result, nets.First, nets.Second, TSeamFamily::Rows, {});
    return result;
}

TSeamDifferences FamilyDifferences(const TNet& net, TSeamFamily family)
{
    TSeamDifferences result{};
    for (int n = 0; n < SeamCount(net, family); ++n) {
        const TSeamPlace seam = NthSeam(net, family, n), next = SecondPatch(family, seam);
        TControlNet first, second;
        PatchNetOf(net, seam.Row, seam.Column, first);
        PatchNetOf(net, next.Row, next.Column, second);
        AddSeam(result, first, second, family, seam);
    }
    return result;
}
