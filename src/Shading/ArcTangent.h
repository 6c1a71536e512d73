// The angle of a direction, from +, -, *, / of 64-bit reals only: the same bits on every build.
#pragma once

// pi and its half as the 64-bit reals nearest to them.
inline constexpr double kPiDouble = 3.141592653589793, kHalfPiDouble = 1.5707963267948966;

// Returns the angle in radians, in -pi..pi, of the direction (x, y) from the positive x axis
// toward the positive y axis, within 1e-11; 0 for (0, 0).
double ArcTangent2(double y, double x);
