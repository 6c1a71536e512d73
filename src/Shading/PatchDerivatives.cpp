#include "Shading/PatchDerivatives.h"

namespace {

// The uniform cubic B-spline basis (summing to 1) as polynomials: kBasis[k][p] is the coefficient
// of t^p in basis function k.
constexpr double kSixth = 1.0 / 6;
constexpr double kBasis[4][4] = {{kSixth, -3 * kSixth, 3 * kSixth, -kSixth},
                                 {4 * kSixth, 0, -6 * kSixth, 3 * kSixth},
                                 {kSixth, 3 * kSixth, 3 * kSixth, -3 * kSixth},
                                 {0, 0, 0, kSixth}};
// The cubic Bernstein polynomials in the same form.
constexpr double kBernstein[4][4] = {{1, -3, 3, -1}, {0, 3, -6, 3}, {0, 0, 3, -3}, {0, 0, 0, 1}};

// Returns a + t (b + t (c + t d)).
[[gnu::always_inline]] inline TVector3 Cubic(const TVector3 (&c)[4], double t)
{
    return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

} // namespace

TPatchDerivatives::TPatchDerivatives(const TControlNet& net)
{
    // The net in the drawn surface's units, then the tensor product of the basis polynomials.
    TVector3 Q[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) Q[i][j] = {net[i][j].X / 36, net[i][j].Y / 36, net[i][j].Z / 36};
    Expand(Q, kBasis);
}

TPatchDerivatives TPatchDerivatives::OfBezier(const TPoint3D (&B)[4][4])
{
    TVector3 Q[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) Q[i][j] = {B[i][j].X, B[i][j].Y, B[i][j].Z};
    TPatchDerivatives d;
    d.Expand(Q, kBernstein);
    return d;
}

void TPatchDerivatives::Expand(const TVector3 (&Q)[4][4], const double (&basis)[4][4])
{
    for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) {
            TVector3 sum;
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) sum = sum + (basis[i][p] * basis[j][q]) * Q[i][j];
            A_[p][q] = sum;
            Av_[p][q] = static_cast<double>(q) * sum;
            Avv_[p][q] = static_cast<double>(q * (q - 1)) * sum;
        }
}

TPatchJet TPatchDerivatives::At(double u, double v, bool second) const
{
    // Each power of u's coefficient as a cubic in v, and those of the v-derivatives.
    TVector3 c[4], d[4], e[4];
    for (int i = 0; i < 4; ++i) {
        c[i] = Cubic(A_[i], v);
        d[i] = Av_[i][1] + v * (Av_[i][2] + v * Av_[i][3]);
        if (second) e[i] = Avv_[i][2] + v * Avv_[i][3];
    }
    TPatchJet jet;
    jet.Su = c[1] + u * (2 * c[2] + u * (3 * c[3]));
    jet.Sv = Cubic(d, u);
    if (second) {
        jet.Suu = 2 * c[2] + u * (6 * c[3]);
        jet.Suv = d[1] + u * (2 * d[2] + u * (3 * d[3]));
        jet.Svv = Cubic(e, u);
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
