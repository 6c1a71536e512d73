// The exact derivatives of a patch at a parameter pair, from the derivative polynomials of the
// basis, in 64-bit reals: +, -, * and / only, in a fixed order, so every build gives the same bits.
#pragma once

#include "ControlPanel/BSpline.h"

// A vector of the drawn surface's space in 64-bit reals.
struct TVector3 {
    double X = 0, Y = 0, Z = 0;
};

inline TVector3 operator+(const TVector3& a, const TVector3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
inline TVector3 operator-(const TVector3& a, const TVector3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
inline TVector3 operator*(double s, const TVector3& a) { return {s * a.X, s * a.Y, s * a.Z}; }
// Returns the dot product, summed X, Y, Z.
inline double DotOf(const TVector3& a, const TVector3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
// Returns the cross product a x b.
inline TVector3 CrossOf(const TVector3& a, const TVector3& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// The first and second derivatives of a patch at one (u, v); u goes with the net's rows.
struct TPatchJet {
    TVector3 Su, Sv, Suu, Suv, Svv;
};

// The derivatives of the patch of one 4 x 4 net, drawn with the basis's 1/36 scale.
class TPatchDerivatives {
public:
    TPatchDerivatives() = default;
    // Takes the net, scaled by 1/36 into the drawn surface's units.
    explicit TPatchDerivatives(const TControlNet& net);
    // Returns the derivatives of the bicubic Bézier patch of the 4 x 4 points B (drawn units).
    static TPatchDerivatives OfBezier(const TPoint3D (&B)[4][4]);
    // Returns the first derivatives at (u, v), and the second ones too when second is set
    // (otherwise they are zero).
    TPatchJet At(double u, double v, bool second) const;

private:
    // Sets the power coefficients from Q (drawn units) and basis, kBasis-like: basis[k][p] is
    // the coefficient of t^p in basis function k.
    void Expand(const TVector3 (&Q)[4][4], const double (&basis)[4][4]);
    // The patch as a polynomial: S(u, v) = sum of A[i][j] u^i v^j, and the coefficients of its
    // v-derivatives, A[i][j] times j and times j (j - 1).
    TVector3 A_[4][4], Av_[4][4], Avv_[4][4];
};

// The differential geometry of the drawn surface at a point, from its derivatives.
struct TSurfaceGeometry {
    bool Regular = false; // whether Su x Sv is not lost against its terms (else nothing below is set)
    TVector3 Normal;      // (Su x Sv) / |Su x Sv|
    double K = 0, H = 0;  // Gaussian and mean curvature (H with the normal above)
    double MaxAbsKappa = 0; // max(|k1|, |k2|), k = H +- sqrt(H^2 - K) (0 under the root at least)
};

// Returns the normal of jet and, when curvatures is set, its curvatures.
TSurfaceGeometry GeometryOf(const TPatchJet& jet, bool curvatures);
