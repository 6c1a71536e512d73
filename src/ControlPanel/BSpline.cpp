#include "ControlPanel/BSpline.h"

TControlNet ControlNet;

namespace {

constexpr TControlNet kInitialNet = {
    {{-300, -150, -90}, {-300, -50, -40}, {-300, 100, -20}, {-300, 150, -100}},
    {{-50, -150, 40}, {-50, -50, 120}, {-50, 50, 140}, {-50, 150, -30}},
    {{50, -150, 20}, {50, -50, 90}, {50, 50, 100}, {50, 150, -50}},
    {{150, -150, -40}, {150, -50, 40}, {150, 100, -40}, {150, 150, -110}},
};

} // namespace

void ResetNet(TControlNet& net)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net[i][j] = kInitialNet[i][j];
}

void ResetControlNet()
{
    ResetNet(ControlNet);
}

TBasisValues BasisValuesAt(Real48 t)
{
    return {{Basis(0, t), Basis(1, t), Basis(2, t), Basis(3, t)}};
}

TRowTerms RowTermsOf(const TControlNet& net, const TBasisValues& bu)
{
    TRowTerms terms;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Extended b = bu.B[i];
            terms.X[i][j] = b * net[i][j].X;
            terms.Y[i][j] = b * net[i][j].Y;
            terms.Z[i][j] = b * net[i][j].Z;
        }
    return terms;
}

void PatchPointFromTerms(TPoint3D& P, const TRowTerms& terms, const TBasisValues& bv)
{
    // Each coordinate is its own sum, rounded to a double after every term. A sum that
    // overflows stays infinite, because every term is finite, so one check at the end finds a
    // fault of any step; the coordinates are checked and set in the order X, Y, Z, as three
    // sums one after another would fault.
    HeldDouble x = 0, y = 0, z = 0;
    if constexpr (kInterleavedSums) {
        // The three sums run side by side (and are formed before any is rounded: so written,
        // the compiler interleaves the x87's three chains instead of running them one by one).
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j) {
                const Extended b = bv.B[j];
                const Extended sx = x + b * terms.X[i][j], sy = y + b * terms.Y[i][j], sz = z + b * terms.Z[i][j];
                x = RoundedToDouble(sx);
                y = RoundedToDouble(sy);
                z = RoundedToDouble(sz);
            }
    } else {
        // The three sums side by side too: each term's additions wait on each other.
        const Extended b[4] = {bv.B[0], bv.B[1], bv.B[2], bv.B[3]};
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i)
#pragma GCC unroll 4
            for (int j = 0; j < 4; ++j) {
                if (i == 0 && j == 0) {
                    x = ProductRoundedToDouble(b[j], terms.X[i][j]);
                    y = ProductRoundedToDouble(b[j], terms.Y[i][j]);
                    z = ProductRoundedToDouble(b[j], terms.Z[i][j]);
                } else {
                    x = AddProductRoundedToDouble(x, b[j], terms.X[i][j]);
                    y = AddProductRoundedToDouble(y, b[j], terms.Y[i][j]);
                    z = AddProductRoundedToDouble(z, b[j], terms.Z[i][j]);
                }
            }
    }
    P.X = StoreDouble(x);
    P.Y = StoreDouble(y);
    P.Z = StoreDouble(z);
}

void PatchPointOf(const TControlNet& net, TPoint3D& P, Real48 u, Real48 v)
{
    PatchPointFromTerms(P, RowTermsOf(net, BasisValuesAt(u)), BasisValuesAt(v));
}

void PatchPoint(TPoint3D& P, Real48 u, Real48 v)
{
    PatchPointOf(ControlNet, P, u, v);
}
