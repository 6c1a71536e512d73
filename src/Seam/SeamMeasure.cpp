#include "Seam/SeamMeasure.h"

#include "ControlPanel/Surface.h"
#include "platform/arc_tangent.h"

#include <algorithm>

namespace {

// What the measurement takes of one side of a seam at one grid value along it: the drawn
// point, the derivatives across it (index = order, 0 unused), and the derivatives along it
// once and twice and the mixed one.
struct TSideSample {
    TExtendedPoint Point;
    std::array<TExtendedPoint, 4> Across;
    TExtendedPoint Along, Mixed, AlongTwice;
};

// Both sides of one seam at one grid value.
struct TSample {
    TSideSample First, Second;
    TSeamSpot Spot;
};

TExtendedPoint Minus(const TExtendedPoint& a, const TExtendedPoint& b)
{
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

Extended Dot(const TExtendedPoint& a, const TExtendedPoint& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

TExtendedPoint Cross(const TExtendedPoint& a, const TExtendedPoint& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// Returns the length of a.
Extended Length(const TExtendedPoint& a)
{
    return SquareRoot(Dot(a, a));
}

// Returns the derivative of patch kAcross times across family's seams and kAlong times along them.
TExtendedPoint SideDerivative(const TPatchSurface& patch, TSeamFamily family, int kAcross, int kAlong, Extended across,
                              Extended along)
{
    return family == TSeamFamily::Rows ? patch.Derivative(kAcross, kAlong, across, along)
                                       : patch.Derivative(kAlong, kAcross, along, across);
}

// Returns what the measurement takes of patch at the parameters across and along family's seams.
TSideSample SampleOf(const TPatchSurface& patch, TSeamFamily family, Real48 across, Real48 along)
{
    TSideSample s;
    s.Point = family == TSeamFamily::Rows ? patch.Drawn(across, along) : patch.Drawn(along, across);
    for (int k = 1; k < 4; ++k) s.Across[k] = SideDerivative(patch, family, k, 0, across, along);
    s.Along = SideDerivative(patch, family, 0, 1, across, along);
    s.Mixed = SideDerivative(patch, family, 1, 1, across, along);
    s.AlongTwice = SideDerivative(patch, family, 0, 2, across, along);
    return s;
}

// Returns the samples of every seam at the 21 grid values along it, seam by seam.
std::vector<TSample> SamplesOf(TSeamFamily family, const std::vector<TSeamSides>& seams)
{
    std::vector<TSample> samples;
    const auto grid = GridParameters();
    for (const TSeamSides& seam : seams)
        for (int n = 0; n < kGridSize; ++n) {
            const Real48 along(grid[n]);
            samples.push_back({SampleOf(*seam.First, family, 1, along), SampleOf(*seam.Second, family, 0, along),
                               {seam.Seam, n}});
        }
    return samples;
}

// Takes a value of a figure at spot: the largest and where it lies first.
void Take(TSeamFigure& figure, Extended value, const TSeamSpot& spot)
{
    if (value > figure.Largest) figure.Largest = value, figure.At = spot;
}

// The normal of one side at one point: its unit vector where it has one, and whether it is a
// limit normal (the first derivative across vanishes there).
struct TSideNormal {
    bool Exists = false, Limit = false;
    TExtendedPoint Unit;
};

// The tolerances below which each derivative across (index = order) and the one along count as zero.
struct TVanishing {
    std::array<Extended, 4> Across{};
    Extended Along = 0;
};

// Returns the normal of side s at the seam: the first derivative across that does not vanish,
// crossed with the one along, each as the side approaches the seam (first: from below 1, where
// (u - 1)^(m - 1) turns the m-th derivative's direction for even m - 1; second: from above 0).
TSideNormal NormalOf(const TSideSample& s, bool first, const TVanishing& vanishing)
{
    TSideNormal normal;
    const Extended along = Length(s.Along);
    if (along <= vanishing.Along) return normal;
    for (int m = 1; m < 4; ++m) {
        const Extended size = Length(s.Across[m]);
        if (size <= vanishing.Across[m]) continue;
        const TExtendedPoint c = Cross(s.Across[m], s.Along);
        const Extended length = Length(c);
        if (length <= kDerivativeZero * size * along) return normal; // across parallel to along
        const Extended sign = first && m % 2 == 0 ? -1 : 1;
        normal.Exists = true;
        normal.Limit = m > 1;
        normal.Unit = {Divide(sign * c.X, length), Divide(sign * c.Y, length), Divide(sign * c.Z, length)};
        return normal;
    }
    return normal;
}

// Returns the normal curvature of side s across the seam, in the tangent plane perpendicular to
// the boundary, for its unit normal n: with a = across, b = along and the direction G a - F b
// (perpendicular to b), (L G^2 - 2 M F G + N F^2) / (G (E G - F^2)).
Extended CurvatureAcross(const TSideSample& s, const TExtendedPoint& n)
{
    const TExtendedPoint &a = s.Across[1], &b = s.Along;
    const Extended E = Dot(a, a), F = Dot(a, b), G = Dot(b, b);
    const Extended L = Dot(s.Across[2], n), M = Dot(s.Mixed, n), N = Dot(s.AlongTwice, n);
    return Divide(L * G * G - 2 * M * F * G + N * F * F, G * (E * G - F * F));
}

// Returns the angle in radians between unit vectors a and b, from the program's arc tangent.
Extended AngleOf(const TExtendedPoint& a, const TExtendedPoint& b)
{
    const double x[3] = {StoreDouble(a.X), StoreDouble(a.Y), StoreDouble(a.Z)};
    const double y[3] = {StoreDouble(b.X), StoreDouble(b.Y), StoreDouble(b.Z)};
    return AngleBetween(x, y);
}

// Returns the highest order up to top whose figure and those below it are all zero; -1 if none.
template <size_t N>
int Kept(const std::array<TSeamFigure, N>& figures)
{
    int kept = -1;
    while (kept + 1 < static_cast<int>(N) && figures[static_cast<size_t>(kept + 1)].Zero) ++kept;
    return kept;
}

// Sets the parametric figures of measure from samples, and the tolerances of vanishing.
TVanishing MeasureParametric(TFamilyMeasure& measure, const std::vector<TSample>& samples, Extended extent)
{
    Extended alongLength = 0;
    for (const TSample& s : samples) {
        for (int k = 0; k < 4; ++k) {
            const TExtendedPoint a = k == 0 ? s.First.Point : s.First.Across[static_cast<size_t>(k)];
            const TExtendedPoint b = k == 0 ? s.Second.Point : s.Second.Across[static_cast<size_t>(k)];
            TSeamFigure& figure = measure.Parametric[static_cast<size_t>(k)];
            Take(figure, Length(Minus(a, b)), s.Spot);
            figure.LargestLength = std::max({figure.LargestLength, Length(a), Length(b)});
        }
        alongLength = std::max({alongLength, Length(s.First.Along), Length(s.Second.Along)});
    }
    TVanishing vanishing;
    for (int k = 0; k < 4; ++k) {
        TSeamFigure& figure = measure.Parametric[static_cast<size_t>(k)];
        figure.Tolerance = k == 0 ? kPositionZero * extent : kDerivativeZero * figure.LargestLength + kExtentZero * extent;
        figure.Zero = figure.Largest <= figure.Tolerance;
        vanishing.Across[static_cast<size_t>(k)] = figure.Tolerance;
    }
    vanishing.Along = measure.AlongZero = kDerivativeZero * alongLength + kExtentZero * extent;
    return vanishing;
}

// Sets the geometric figures of measure from samples.
void MeasureGeometric(TFamilyMeasure& measure, const std::vector<TSample>& samples, Extended extent,
                      const TVanishing& vanishing)
{
    TSeamFigure &gap = measure.Geometric[0], &angle = measure.Geometric[1], &curvature = measure.Geometric[2];
    gap.Tolerance = kPositionZero * extent;
    angle.Tolerance = kAngleZero;
    const Extended inverseExtent = extent > 0 ? Divide(1, extent) : 0;
    bool curvatureSpot = false;
    for (const TSample& s : samples) {
        Take(gap, Length(Minus(s.First.Point, s.Second.Point)), s.Spot);
        const TSideNormal n1 = NormalOf(s.First, true, vanishing), n2 = NormalOf(s.Second, false, vanishing);
        if (!n1.Exists || !n2.Exists) {
            ++measure.NoNormal;
            continue;
        }
        Take(angle, AngleOf(n1.Unit, n2.Unit), s.Spot);
        if (n1.Limit || n2.Limit) {
            ++measure.LimitNormals;
            continue;
        }
        const Extended k1 = CurvatureAcross(s.First, n1.Unit), k2 = CurvatureAcross(s.Second, n2.Unit);
        const Extended size1 = k1 < 0 ? -k1 : k1, size2 = k2 < 0 ? -k2 : k2;
        const Extended difference = k1 > k2 ? k1 - k2 : k2 - k1;
        const Extended tolerance = kCurvatureZero * (std::max(size1, size2) + inverseExtent);
        curvature.LargestLength = std::max({curvature.LargestLength, size1, size2});
        if (!curvatureSpot || difference > curvature.Largest) {
            curvature.Largest = difference, curvature.At = s.Spot, curvature.Tolerance = tolerance;
            curvatureSpot = true;
        }
        if (difference > tolerance) curvature.Zero = false;
    }
    gap.Zero = gap.Largest <= gap.Tolerance;
    angle.Zero = angle.Largest <= angle.Tolerance;
}

} // namespace

Extended TermSizes(const TControlNet& points, const Extended (&wu)[4], const Extended (&wv)[4])
{
    Extended sum = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Extended w = wu[i] * wv[j];
            const TPoint3D& p = points[i][j];
            const auto size = [](Extended x) { return x < 0 ? -x : x; };
            sum += size(w) * (size(p.X) + size(p.Y) + size(p.Z));
        }
    return sum;
}

TBSplinePatch::TBSplinePatch(const TControlNet& net)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net_[i][j] = net[i][j];
}

TExtendedPoint TBSplinePatch::Drawn(Real48 u, Real48 v) const
{
    TPoint3D p;
    PatchPointOf(net_, p, u, v);
    return {p.X, p.Y, p.Z};
}

TExtendedPoint TBSplinePatch::Derivative(int ku, int kv, Extended u, Extended v) const
{
    return PatchDerivative(net_, ku, kv, u, v);
}

Extended TBSplinePatch::DerivativeSize(int ku, int kv, Extended u, Extended v) const
{
    Extended bu[4], bv[4];
    for (int i = 0; i < 4; ++i) bu[i] = BasisDerivative(i, ku, u), bv[i] = BasisDerivative(i, kv, v);
    return TermSizes(net_, bu, bv);
}

Extended DrawnExtent(const TNet& net, const TPatchSurface* replaced, TSeamPlace replacedAt)
{
    const auto grid = GridParameters();
    bool any = false;
    TExtendedPoint low, high;
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            TControlNet patch;
            PatchNetOf(net, i, j, patch);
            const TBSplinePatch own(patch);
            const TPatchSurface& drawn = replaced && replacedAt.Row == i && replacedAt.Column == j ? *replaced : own;
            for (const double u : grid)
                for (const double v : grid) {
                    const TExtendedPoint p = drawn.Drawn(Real48(u), Real48(v));
                    if (!any) low = high = p, any = true;
                    low = {std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z)};
                    high = {std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z)};
                }
        }
    return Length(Minus(high, low));
}

TFamilyMeasure MeasureFamily(TSeamFamily family, const std::vector<TSeamSides>& seams, Extended extent)
{
    TFamilyMeasure measure;
    measure.Family = family;
    measure.Seams = static_cast<int>(seams.size());
    const std::vector<TSample> samples = SamplesOf(family, seams);
    const TVanishing vanishing = MeasureParametric(measure, samples, extent);
    MeasureGeometric(measure, samples, extent, vanishing);
    measure.C = std::min(3, Kept(measure.Parametric));
    measure.G = Kept(measure.Geometric);
    return measure;
}

bool CommonNormal(const TSeamSides& seam, TSeamFamily family, Real48 along, const TFamilyMeasure& measure, TExtendedPoint& unit)
{
    TVanishing vanishing;
    for (size_t k = 0; k < 4; ++k) vanishing.Across[k] = measure.Parametric[k].Tolerance;
    vanishing.Along = measure.AlongZero;
    const TSideNormal n1 = NormalOf(SampleOf(*seam.First, family, 1, along), true, vanishing);
    const TSideNormal n2 = NormalOf(SampleOf(*seam.Second, family, 0, along), false, vanishing);
    if (!n1.Exists || !n2.Exists || AngleOf(n1.Unit, n2.Unit) > kAngleZero) return false;
    unit = n2.Unit;
    return true;
}

TFamilyMeasure MeasureNetFamily(const TNet& net, TSeamFamily family, Extended extent)
{
    std::vector<TBSplinePatch> patches;
    const int count = SeamCount(net, family);
    patches.reserve(static_cast<size_t>(2 * count));
    std::vector<TSeamSides> seams;
    for (int n = 0; n < count; ++n) {
        const TSeamPlace seam = NthSeam(net, family, n), next = SecondPatch(family, seam);
        TControlNet first, second;
        PatchNetOf(net, seam.Row, seam.Column, first);
        PatchNetOf(net, next.Row, next.Column, second);
        patches.emplace_back(first);
        patches.emplace_back(second);
    }
    for (int n = 0; n < count; ++n)
        seams.push_back({&patches[static_cast<size_t>(2 * n)], &patches[static_cast<size_t>(2 * n + 1)], NthSeam(net, family, n)});
    return MeasureFamily(family, seams, extent);
}

TNetMeasure MeasureNet(const TNet& net)
{
    InitFPU();
    TNetMeasure measure;
    measure.Extent = DrawnExtent(net);
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns}) {
        if (SeamCount(net, family) == 0) continue;
        measure.Families.push_back(MeasureNetFamily(net, family, measure.Extent));
        measure.C = std::min(measure.C, measure.Families.back().C);
        measure.G = std::min(measure.G, measure.Families.back().G);
    }
    return measure;
}
