// Extended values named by what they are, so that a test means the same on
// every target: exact powers of two and range limits from the 80-bit image,
// decimals as the extended real nearest to them.
#pragma once

#include "platform/arith.h"
#include "platform/convert.h"

#include <cstdint>
#include <ostream>
#include <string>

// Returns the extended real whose 80-bit image has this sign, 64-bit significand (the integer bit
// included) and biased exponent (16383 for 2^0, 0x7FFF for infinities and NaNs).
inline Extended ExtendedFromParts(bool negative, uint64_t significand, int biasedExponent)
{
    return ExtendedFromImage({negative, significand, biasedExponent});
}

// Returns 2^n exactly (n from -16445 to 16383).
inline Extended TwoTo(int n)
{
    if (n >= -16382) return ExtendedFromParts(false, uint64_t{1} << 63, n + 16383);
    return ExtendedFromParts(false, uint64_t{1} << (n + 16445), 0);
}

// Returns the extended real nearest to the decimal text (as an x87 compiler reads a long double literal).
inline Extended Ext(const std::string& decimal) { return StrToReal(decimal); }

// Returns x rounded to the nearest double.
inline double ToDouble(Extended x) { return static_cast<double>(x); }

// Returns |x|.
inline Extended Abs(Extended x) { return x < 0 ? -x : x; }

// The largest finite extended real, (2 - 2^-63) * 2^16383.
inline Extended ExtendedMax() { return ExtendedFromParts(false, ~uint64_t{0}, 0x7FFE); }

// Returns an infinity of that sign.
inline Extended ExtendedInfinity(bool negative = false)
{
    return ExtendedFromParts(negative, uint64_t{1} << 63, 0x7FFF);
}

// The x87's default quiet NaN (negative, fraction 0x4000...).
inline Extended ExtendedNaN() { return ExtendedFromParts(true, uint64_t{3} << 62, 0x7FFF); }

#if PATCHJOIN_SOFT_EXTENDED
// Writes x with 21 significant digits, as GoogleTest's messages show a long double.
inline std::ostream& operator<<(std::ostream& out, const SoftExtended& x) { return out << RealToSignificant(x, 21); }
#endif
