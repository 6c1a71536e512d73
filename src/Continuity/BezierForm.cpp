/*
 * Turns a 4 x 4 B-spline net into Bézier points once, then evaluates position and partial
 * derivatives from those points alone. Every evaluation weights the 16 points with products of
 * BernsteinDerivative values, one factor for u and one for v. BezierPoint is the case of no
 * derivative, rounded to doubles, and TBezierPatch offers both forms over its own copy of the
 * points.
 */
#include "Continuity/BezierForm.h"

namespace {

// The change of basis of one cubic, times 6: row n gives Bézier point n from the B-spline points.
constexpr int kToBezier[4][4] = {{1, 4, 1, 0}, {0, 4, 2, 0}, {0, 2, 4, 0}, {0, 1, 4, 1}};

} // namespace

TBezierNet BezierFormOf(const TControlNet& net)
{
    TBezierNet bezier;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b) {
            Extended x = 0, y = 0, z = 0;
            // Along the rows first (the columns' weights), then along the columns.
            for (int i = 0; i < 4; ++i) {
                Extended rx = 0, ry = 0, rz = 0;
                for (int j = 0; j < 4; ++j) {
                    const int w = kToBezier[b][j];
                    if (w == 0) continue;
                    rx += Extended{net[i][j].X} * w, ry += Extended{net[i][j].Y} * w, rz += Extended{net[i][j].Z} * w;
                }
                const int w = kToBezier[a][i];
                x += rx * w, y += ry * w, z += rz * w;
            }
            // The divisor is 6 for each direction's weights times the scale's 36: 6 * 6 * 36 =
            // 1296. Each weight row sums to 6, so a net with X = 72 everywhere gives 72 * 36 /
            // 1296 = 2.
            bezier.B[a][b] = {StoreDouble(Divide(x, 1296)), StoreDouble(Divide(y, 1296)), StoreDouble(Divide(z, 1296))};
        }
    return bezier;
}

Extended BernsteinDerivative(int i, int k, Extended t)
{
    const Extended s = 1 - t;
    // Folds both indices into one case number, so i = 1, k = 2 is case 6. This needs k in 0..3: k
    // = 4 with i = 0 would land on case 4, another polynomial's value.
    switch (i * 4 + k) {
    case 0: return s * s * s;
    case 1: return -3 * s * s;
    case 2: return 6 * s;
    case 3: return -6;
    case 4: return 3 * t * s * s;
    case 5: return 3 * s * s - 6 * t * s;
    case 6: return 18 * t - 12;
    case 7: return 18;
    case 8: return 3 * t * t * s;
    case 9: return 6 * t * s - 3 * t * t;
    case 10: return 6 - 18 * t;
    case 11: return -18;
    case 12: return t * t * t;
    case 13: return 3 * t * t;
    case 14: return 6 * t;
    default: return 6;
    }
}

TExtendedPoint BezierDerivative(const TBezierNet& net, int ku, int kv, Extended u, Extended v)
{
    Extended bu[4], bv[4];
    for (int i = 0; i < 4; ++i) bu[i] = BernsteinDerivative(i, ku, u), bv[i] = BernsteinDerivative(i, kv, v);
    TExtendedPoint sum;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Extended w = bu[i] * bv[j];
            const TPoint3D& p = net.B[static_cast<size_t>(i)][static_cast<size_t>(j)];
            sum.X += w * p.X, sum.Y += w * p.Y, sum.Z += w * p.Z;
        }
    return sum;
}

TPoint3D BezierPoint(const TBezierNet& net, Real48 u, Real48 v)
{
    const TExtendedPoint p = BezierDerivative(net, 0, 0, u, v);
    return {StoreDouble(p.X), StoreDouble(p.Y), StoreDouble(p.Z)};
}

TExtendedPoint TBezierPatch::Drawn(Real48 u, Real48 v) const
{
    // Goes through BezierPoint so that the coordinates carry the rounding to doubles, which
    // Derivative(0, 0, u, v) does not.
    const TPoint3D p = BezierPoint(net_, u, v);
    return {p.X, p.Y, p.Z};
}

TExtendedPoint TBezierPatch::Derivative(int ku, int kv, Extended u, Extended v) const
{
    return BezierDerivative(net_, ku, kv, u, v);
}

Extended TBezierPatch::DerivativeSize(int ku, int kv, Extended u, Extended v) const
{
    Extended bu[4], bv[4];
    for (int i = 0; i < 4; ++i) bu[i] = BernsteinDerivative(i, ku, u), bv[i] = BernsteinDerivative(i, kv, v);
    TControlNet points;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) points[i][j] = net_.B[static_cast<size_t>(i)][static_cast<size_t>(j)];
    // Passes the same points and weights that BezierDerivative sums for these arguments.
    return TermSizes(points, bu, bv);
}
