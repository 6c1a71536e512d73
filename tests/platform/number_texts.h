// Reproducible random number texts and extended reals for conversion sweeps.
#pragma once

#include "platform/arith.h"

#include <cstdint>
#include <cstring>
#include <string>

// A small generator whose sequence is the same on every platform (splitmix64).
class TSweepRandom {
public:
    explicit TSweepRandom(uint64_t seed) : state_(seed) {}
    // Returns the next 64 random bits.
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Returns a whole number in [low, high].
    int64_t Between(int64_t low, int64_t high) { return low + static_cast<int64_t>(Next() % static_cast<uint64_t>(high - low + 1)); }

private:
    uint64_t state_;
};

// Returns n random decimal digits.
inline std::string RandomDigits(TSweepRandom& random, int64_t n)
{
    std::string digits;
    for (int64_t i = 0; i < n; ++i) digits.push_back(static_cast<char>('0' + random.Next() % 10));
    return digits;
}

// Returns a well-formed number text: blanks, sign, digits, fraction and exponent of varied sizes.
inline std::string RandomNumberText(TSweepRandom& random)
{
    std::string text(random.Next() % 8 == 0 ? random.Between(1, 3) : 0, ' ');
    const uint64_t sign = random.Next() % 4;
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    const bool longDigits = random.Next() % 50 == 0;
    std::string whole = RandomDigits(random, longDigits ? random.Between(0, 400) : random.Between(0, 22));
    std::string fraction = RandomDigits(random, longDigits ? random.Between(0, 400) : random.Between(0, 22));
    if (whole.empty() && fraction.empty()) whole = RandomDigits(random, 1);
    text += whole;
    if (!fraction.empty() || random.Next() % 4 == 0) text += "." + fraction;
    const uint64_t kind = random.Next() % 10;
    if (kind >= 4) {
        text += random.Next() % 2 ? 'e' : 'E';
        const int64_t exponent = kind == 9 ? random.Between(-5000, 5000) : random.Between(-40, 40);
        if (exponent < 0 || random.Next() % 3 == 0) text += exponent < 0 ? '-' : '+';
        text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    return text;
}

// Returns the 80 bits of x as 20 hexadecimal digits, sign and exponent first.
inline std::string ExtendedBits(Extended x)
{
    const ExtendedImage image = ImageOf(x);
    const uint64_t top = (image.negative ? 0x8000 : 0) | static_cast<uint64_t>(image.biasedExponent);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(top >> shift) & 15];
    for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(image.significand >> shift) & 15];
    return out;
}
