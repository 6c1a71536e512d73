// Orthogonal axonometry from two viewing angles, constructed through the
// trace triangle of the picture plane as in descriptive geometry.
#include "Graph3d_2005/Draw3D.h"

#include "platform/arith.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// pi as its nearest double plus that double's error, itself a double: the
// sum, rounded once, is the extended real nearest to pi.
constexpr Extended kPi = Extended{3.141592653589793} + 1.2246467991473532e-16;
constexpr Extended kOneOver180 = Extended{1} / 180;

// Returns the cosine of the angle at vertex V between the rays toward P and Q.
double CosineAt(const TPoint3D& V, const TPoint3D& P, const TPoint3D& Q)
{
    const TPoint3D u = VectorOf(V, P);
    const TPoint3D w = VectorOf(V, Q);
    return StoreDouble(Divide(Divide(Dot(u, w), Norm(u)), Norm(w)));
}

// Returns p with both components negated.
TPoint2D Negated(const TPoint2D& p)
{
    return {StoreDouble(-Extended{p.X}), StoreDouble(-Extended{p.Y})};
}

} // namespace

double Radians(double degrees)
{
    return StoreDouble(kPi * degrees * kOneOver180);
}

TPoint3D VectorOf(const TPoint3D& A, const TPoint3D& B)
{
    return {StoreDouble(Extended{B.X} - A.X), StoreDouble(Extended{B.Y} - A.Y), StoreDouble(Extended{B.Z} - A.Z)};
}

double Dot(const TPoint3D& A, const TPoint3D& B)
{
    return StoreDouble(Extended{A.X} * B.X + Extended{A.Y} * B.Y + Extended{A.Z} * B.Z);
}

double Norm(const TPoint3D& A)
{
    return StoreDouble(SquareRoot(Extended{A.X} * A.X + Extended{A.Y} * A.Y + Extended{A.Z} * A.Z));
}

void TDraw3D::SetAxonometry(double Alfa, double Beta)
{
    TAxonometry& last = axonometry_;
    if (!last.Valid || std::memcmp(&last.Alfa, &Alfa, sizeof Alfa) != 0 || std::memcmp(&last.Beta, &Beta, sizeof Beta) != 0) {
        // Kept only once worked out without a fault: a fault comes again the next time.
        const TAxisImages axes = AxisImagesOf(Alfa, Beta);
        last = {true, Alfa, Beta, axes.X, axes.Y, axes.Z};
    }
    AxisImageX = last.X;
    AxisImageY = last.Y;
    AxisImageZ = last.Z;
}

TAxisImages AxisImagesOf(double Alfa, double Beta)
{
    TPoint2D AxisImageX, AxisImageY, AxisImageZ;
    // Reduce the horizontal angle into the first quadrant.
    double a = Alfa;
    if (a > 90) a = StoreDouble(Extended{a} - 90);
    if (a > 90) a = StoreDouble(Extended{a} - 90);
    const double ar = Radians(a);
    const double br = Radians(Beta);
    const Extended cosBr = Cosine(Extended{br});
    // The unit vector toward the viewer; it is the foot of the perpendicular
    // from the origin onto the picture plane d . P = 1.
    const TPoint3D d{StoreDouble(cosBr * Cosine(Extended{ar})), StoreDouble(cosBr * Sine(Extended{ar})),
                     StoreDouble(Sine(Extended{br}))};
    const TPoint3D O{};
    const TPoint3D Tx{StoreDouble(Divide(1, d.X)), 0, 0};
    const TPoint3D Ty{0, StoreDouble(Divide(1, d.Y)), 0};
    const TPoint3D Tz{0, 0, StoreDouble(Divide(1, d.Z))};
    const double c1 = CosineAt(d, Tx, Tz);
    const double c2 = CosineAt(d, Ty, Tz);
    const double c3 = CosineAt(Tx, O, d);
    const double c4 = CosineAt(Ty, O, d);
    const TPoint2D imageX{StoreDouble(-Extended{c3} * SquareRoot(1 - Extended{c1} * c1)), StoreDouble(Extended{c3} * c1)};
    const TPoint2D imageY{StoreDouble(Extended{c4} * SquareRoot(1 - Extended{c2} * c2)), StoreDouble(Extended{c4} * c2)};
    const TPoint2D imageZ{0, StoreDouble(cosBr)};
    AxisImageX = imageX;
    AxisImageY = imageY;
    AxisImageZ = imageZ;

    // The construction gives magnitudes; the other quadrants take their signs here.
    if (Alfa > 90) {
        if (Alfa >= 270) {
            AxisImageX.X = StoreDouble(-Extended{AxisImageX.X});
            AxisImageY.Y = StoreDouble(-Extended{AxisImageY.Y});
        } else {
            double r = Alfa;
            do {
                r = StoreDouble(Extended{r} - 90);
                const TPoint2D formerX = AxisImageX;
                AxisImageX = Negated(AxisImageY);
                AxisImageY = formerX;
            } while (r > 90);
        }
    }
    return {AxisImageX, AxisImageY, AxisImageZ};
}

namespace {

// The two sums of the projection of model point P by the axis images ax, ay, az, not yet stored.
struct TProjectionSums {
    Extended X, Y;
};

TProjectionSums SumsOf(const TPoint2D& ax, const TPoint2D& ay, const TPoint2D& az, const TPoint3D& P)
{
    return {Extended{ax.X} * P.X + Extended{ay.X} * P.Y + Extended{az.X} * P.Z,
            Extended{ax.Y} * P.X + Extended{ay.Y} * P.Y + Extended{az.Y} * P.Z};
}

} // namespace

TPoint2D TDraw3D::Project(const TPoint3D& P) const
{
    const TProjectionSums s = SumsOf(AxisImageX, AxisImageY, AxisImageZ, P);
    return {StoreDouble(s.X), StoreDouble(s.Y)};
}

TPoint2D ProjectWith(const TAxisImages& axes, const TPoint3D& P)
{
    const TProjectionSums s = SumsOf(axes.X, axes.Y, axes.Z, P);
    return {StoreDouble(s.X), StoreDouble(s.Y)};
}

bool TryProjectWith(const TAxisImages& axes, const TPoint3D& P, TPoint2D& p)
{
    // As Project forms it, the stores checked instead of faulting.
    const TProjectionSums s = SumsOf(axes.X, axes.Y, axes.Z, P);
    TPoint2D stored;
    if (!TryStoreDouble(s.X, stored.X) || !TryStoreDouble(s.Y, stored.Y)) return false;
    p = stored;
    return true;
}

bool TDraw3D::TryPlaceOf(const TPoint3D& P, TPixelPlace& place) const
{
    // As Project and the mapping form them, the stores checked instead of faulting.
    TPoint2D p;
    if (!TryProjectWith({AxisImageX, AxisImageY, AxisImageZ}, P, p)) return false;
    place = {PlaceX(p.X), PlaceY(p.Y)};
    return true;
}

bool TDraw3D::TryPixelOf(const TPoint3D& P, TPixelPoint& pixel) const
{
    TPixelPlace place;
    return TryPlaceOf(P, place) && TryRoundToInt32(place.X, pixel.X) && TryRoundToInt32(place.Y, pixel.Y);
}
