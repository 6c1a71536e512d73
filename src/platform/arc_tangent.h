// The angle of a point about the origin, from the four operations and the square root on 64-bit
// reals only: the same bits on every build (no library transcendental function, no x87).
#pragma once

// The 64-bit real nearest to pi.
inline constexpr double kPi = 3.141592653589793;

// Returns the angle in radians, in [-pi, pi], of the point (x, y) about the origin, as atan2
// gives it to within a few units in the last place; 0 for (0, 0). x and y must be finite.
double ArcTangent2(double y, double x);

// Returns the angle in radians of two vectors (x1, y1, z1) and (x2, y2, z2), 0..pi, as
// atan2(|a x b|, a . b); 0 where one of them is zero.
double AngleBetween(const double a[3], const double b[3]);

// Returns radians in degrees: radians * (180 / pi).
double Degrees(double radians);
