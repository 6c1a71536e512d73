#include "ArcTangent.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974483;
// tan(pi / 8): above it the argument is moved about 1 (atan x = pi/4 + atan((x - 1)/(x + 1))).
constexpr double kTanEighthPi = 0.41421356237309503;

// Returns atan y for |y| <= tan(pi/8) from its series to the 25th power (error below 3e-12).
double ArcTangentSmall(double y)
{
    const double z = y * y;
    double sum = 1.0 / 25;
    for (int k = 11; k >= 0; --k) sum = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1) + z * sum;
    return y * sum;
}

// Returns atan x for x >= 0.
double ArcTangentPositive(double x)
{
    if (x > 1) return kHalfPiDouble - ArcTangentPositive(1 / x);
    if (x > kTanEighthPi) return kQuarterPi + ArcTangentSmall((x - 1) / (x + 1));
    return ArcTangentSmall(x);
}

} // namespace

double ArcTangent2(double y, double x)
{
    if (x == 0 && y == 0) return 0;
    const double ay = y < 0 ? -y : y, ax = x < 0 ? -x : x;
    // The angle of (|x|, |y|) in 0..pi/2, from the smaller over the larger so nothing overflows.
    const double a = ay <= ax ? ArcTangentPositive(ay / ax) : kHalfPiDouble - ArcTangentPositive(ax / ay);
    const double quadrant = x < 0 ? kPiDouble - a : a;
    return y < 0 ? -quadrant : quadrant;
}
