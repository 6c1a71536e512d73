#include "platform/arc_tangent.h"

#include <cmath>

namespace {

// Returns the arc tangent of t, 0 <= t <= 1. Two halvings of the angle, each
// atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t below tan(pi/16) < 0.2; there the series
// t - t^3/3 + t^5/5 - ... is summed from its small end, down to terms below 2^-60 of the first.
double ArcTangentOfFraction(double t)
{
    for (int halving = 0; halving < 2; ++halving) t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double square = t * t;
    double sum = 0;
    for (int n = 14; n >= 0; --n) { // 0.2^28 / 29 < 2^-67
        const double term = 1.0 / (2 * n + 1);
        sum = (n % 2 == 0 ? term : -term) + square * sum;
    }
    return 4.0 * (t * sum);
}

} // namespace

double ArcTangent2(double y, double x)
{
    const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    if (ax == 0 && ay == 0) return 0;
    // The angle of (ax, ay) in the first quadrant, from the smaller of the two ratios.
    double angle = ay <= ax ? ArcTangentOfFraction(ay / ax) : kPi / 2 - ArcTangentOfFraction(ax / ay);
    if (x < 0) angle = kPi - angle;
    return y < 0 ? -angle : angle;
}

double AngleBetween(const double a[3], const double b[3])
{
    const double cx = a[1] * b[2] - a[2] * b[1], cy = a[2] * b[0] - a[0] * b[2], cz = a[0] * b[1] - a[1] * b[0];
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return ArcTangent2(std::sqrt(cx * cx + cy * cy + cz * cz), dot);
}

double Degrees(double radians)
{
    return radians * (180.0 / kPi);
}
