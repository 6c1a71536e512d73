#include "PatchDerivatives.h"

namespace {

// The uniform cubic B-spline basis at t (summing to 1) and its first and second derivatives.
struct TBasisJet {
    double B[4], D[4], DD[4];
};

TBasisJet BasisJetAt(double t)
{
    const double s = 1 - t, t2 = t * t, s2 = s * s;
    TBasisJet b;
    b.B[0] = s2 * s / 6;
    b.B[1] = (3 * t2 * t - 6 * t2 + 4) / 6;
    b.B[2] = (-3 * t2 * t + 3 * t2 + 3 * t + 1) / 6;
    b.B[3] = t2 * t / 6;
    b.D[0] = -s2 / 2;
    b.D[1] = (3 * t2 - 4 * t) / 2;
    b.D[2] = (-3 * t2 + 2 * t + 1) / 2;
    b.D[3] = t2 / 2;
    b.DD[0] = s;
    b.DD[1] = 3 * t - 2;
    b.DD[2] = 1 - 3 * t;
    b.DD[3] = t;
    return b;
}

// Returns the sum of w[k] * p[k], k = 0..3, in that order.
TVector3 Weighted(const double (&w)[4], const TVector3 (&p)[4])
{
    TVector3 sum = w[0] * p[0];
    for (int k = 1; k < 4; ++k) sum = sum + w[k] * p[k];
    return sum;
}

} // namespace

TPatchDerivatives::TPatchDerivatives(const TControlNet& net)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) Q_[i][j] = {net[i][j].X / 36, net[i][j].Y / 36, net[i][j].Z / 36};
}

TPatchJet TPatchDerivatives::At(double u, double v, bool second) const
{
    const TBasisJet bu = BasisJetAt(u), bv = BasisJetAt(v);
    // Along v first, row by row; then across the rows with u's weights.
    TVector3 rows[4], rowsV[4], rowsVV[4];
    for (int i = 0; i < 4; ++i) {
        rows[i] = Weighted(bv.B, Q_[i]);
        rowsV[i] = Weighted(bv.D, Q_[i]);
        if (second) rowsVV[i] = Weighted(bv.DD, Q_[i]);
    }
    TPatchJet jet;
    jet.Su = Weighted(bu.D, rows);
    jet.Sv = Weighted(bu.B, rowsV);
    if (second) {
        jet.Suu = Weighted(bu.DD, rows);
        jet.Suv = Weighted(bu.D, rowsV);
        jet.Svv = Weighted(bu.B, rowsVV);
    }
    return jet;
}

TSurfaceGeometry GeometryOf(const TPatchJet& jet, bool curvatures)
{
    TSurfaceGeometry g;
    const TVector3 c = CrossOf(jet.Su, jet.Sv);
    const double cc = DotOf(c, c);
    const double E = DotOf(jet.Su, jet.Su), G = DotOf(jet.Sv, jet.Sv);
    // The cross product is lost against its terms where |Su x Sv| <= 1e-10 |Su| |Sv| (a tripled
    // row, where Su vanishes, included).
    if (!(cc > 1e-20 * (E * G)) || E == 0 || G == 0) return g;
    const double length = __builtin_sqrt(cc);
    g.Regular = true;
    g.Normal = (1 / length) * c;
    if (!curvatures) return g;
    const double F = DotOf(jet.Su, jet.Sv);
    const double L = DotOf(jet.Suu, g.Normal), M = DotOf(jet.Suv, g.Normal), N = DotOf(jet.Svv, g.Normal);
    const double first = E * G - F * F;
    if (!(first > 0)) {
        g.Regular = false;
        return g;
    }
    g.K = (L * N - M * M) / first;
    g.H = (E * N - 2 * F * M + G * L) / (2 * first);
    const double discriminant = g.H * g.H - g.K;
    const double root = discriminant > 0 ? __builtin_sqrt(discriminant) : 0;
    g.MaxAbsKappa = (g.H < 0 ? -g.H : g.H) + root;
    return g;
}
