// The 6-byte real: sign, 8-bit exponent, 40 significant bits (39 stored
// below an implicit leading one). Values are rounded into it to nearest,
// ties away from zero.
#pragma once

#include "arith.h"

#include <cstdint>
#include <cstring>

// Returns x rounded to the nearest 6-byte real (ties away from zero);
// too small a value gives 0, too large a value faults with overflow.
inline Extended RoundToReal48(Extended x)
{
    if (std::isnan(x)) RaiseInvalidOp();
    if (std::isinf(x)) RaiseOverflow();
    uint64_t mant;
    uint16_t signExp;
    std::memcpy(&mant, &x, 8);
    std::memcpy(&signExp, reinterpret_cast<const char*>(&x) + 8, 2);
    int exp = signExp & 0x7FFF;
    if (mant == 0) return 0;
    const uint64_t half = uint64_t{1} << 23; // half a unit of the 40th bit
    uint64_t rounded = mant + half;
    if (rounded < mant) { // carried out of the top: 1.111..1 became 10.000..0
        rounded = uint64_t{1} << 63;
        ++exp;
    }
    rounded &= ~((half << 1) - 1);
    // The 6-byte exponent is (exp - 16383 + 129) and must lie in 1..255.
    const int exp48 = exp - 16383 + 129;
    if (exp48 < 1) return 0;
    if (exp48 > 255) RaiseOverflow();
    Extended r;
    const uint16_t outSignExp = static_cast<uint16_t>((signExp & 0x8000) | exp);
    std::memcpy(&r, &rounded, 8);
    std::memcpy(reinterpret_cast<char*>(&r) + 8, &outSignExp, 2);
    return r;
}

// A value in the 6-byte real format, held exactly in a double.
class Real48 {
public:
    Real48() = default;
    // Rounds x into the format.
    Real48(Extended x) : value_(static_cast<double>(RoundToReal48(x))) {}
    // Returns the exact value as an extended real.
    operator Extended() const { return value_; }

private:
    double value_ = 0;
};
