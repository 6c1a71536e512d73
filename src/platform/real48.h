// The 6-byte real: sign, 8-bit exponent, 40 significant bits (39 stored
// below an implicit leading one), values from 2^-128 to just below 2^127.
// Values are rounded into it to nearest, ties away from zero. Every such
// value is held exactly by a double, which is how the program keeps them.
#pragma once

#include "arith.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

// Returns the rounding of x when it leaves the format's range: 0 below it,
// an overflow fault above it, an invalid-operation fault for NaN.
[[gnu::cold]] inline double RoundToReal48OutOfRange(Extended x, uint64_t roundedExponent)
{
    if (IsNaN(x)) RaiseInvalidOp();
    if (roundedExponent < 1023 - 128) return 0;
    RaiseOverflow();
}

// Returns x rounded to the nearest 6-byte real (ties away from zero);
// too small a value gives 0, too large a value faults with overflow.
inline double RoundToReal48(Extended x)
{
    // x first goes to the nearest double (ties to even), whose 13 lowest
    // significand bits are then rounded off. That second rounding decides
    // like a direct one, except where the double lies exactly half-way
    // between two 40-bit values: there the remainder x - d, exact in the
    // extended real, tells whether x itself was below, at or above half-way.
    const double d = static_cast<double>(x);
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    uint64_t rounded = bits + 0x1000;
    if ((bits & 0x1FFF) == 0x1000) [[unlikely]] {
        const bool inward = std::signbit(d) ? x > d : x < d;
        if (inward) rounded = bits;
    }
    rounded &= ~uint64_t{0x1FFF};
    const uint64_t exponent = (rounded >> 52) & 0x7FF;
    // The format holds the biased double exponents 895..1149 (2^-128 up to just
    // below 2^127). Unsigned, one compare tells both sides: an exponent below 895
    // wraps round to a huge difference.
    if (exponent - (1023 - 128) <= 254) [[likely]]
        return std::bit_cast<double>(rounded);
    // Zero, common among the basis values at the ends of the grid, stays off the cold path.
    if (exponent == 0) return 0;
    return RoundToReal48OutOfRange(x, exponent);
}

// A value in the 6-byte real format, held exactly in a double.
class Real48 {
public:
    Real48() = default;
    // Rounds x into the format.
    Real48(Extended x) : value_(RoundToReal48(x)) {}
    // Rounds x, an integer or a double, into the format.
    template <class T>
        requires std::is_arithmetic_v<T>
    Real48(T x) : value_(RoundToReal48(Extended(x))) {}
    // Returns the exact value as an extended real.
    operator Extended() const { return value_; }

private:
    double value_ = 0;
};
