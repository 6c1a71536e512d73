// Operands of a sum held as a double with a product added, x + b * c (SoftExtended's
// AddProductToDouble and ProductToDouble): the classes where its common path, the double's own
// arithmetic on the product's two halves, meets its edges. Shared by the check against the x87
// and the test against the operations one by one and MPFR.
#pragma once

#include "number_texts.h"
#include "platform/arith.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// One case: x as a double, b and c as 80-bit images.
struct THeldSumCase {
    double x;
    ExtendedImage b, c;
};

namespace held_sum_cases {

inline constexpr int kBias = 16383;

// Returns the image of a normal number: sign, significand (its leading one set here), unbiased exponent.
inline ExtendedImage Normal(bool negative, uint64_t significand, int e)
{
    return {negative, significand | uint64_t{1} << 63, e + kBias};
}

// Returns the double sign * m * 2^e for a 53-bit m with its leading one set (e within the normal range).
inline double DoubleOf(bool negative, uint64_t m, int e)
{
    const uint64_t bits = static_cast<uint64_t>(negative) << 63 | static_cast<uint64_t>(e + 1023) << 52 |
                          (m & ((uint64_t{1} << 52) - 1));
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

// Returns a random double with exponent e.
inline double RandomDouble(TSweepRandom& random, int e) { return DoubleOf(random.Next() & 1, random.Next(), e); }

// b and c whose product is exactly sign * m * 2^(e - 63) (m's leading one in bit 63): c a power of two.
inline void SplitExactly(TSweepRandom& random, bool negative, uint64_t m, int e, THeldSumCase& out)
{
    const int n = static_cast<int>(random.Between(-20, 20));
    const bool cNegative = random.Next() & 1;
    out.c = {cNegative, uint64_t{1} << 63, n + kBias};
    out.b = {negative != cNegative, m, e - n + kBias};
}

} // namespace held_sum_cases

// The classes, each with what it aims at.
inline constexpr int kHeldSumClasses = 8;
inline const char* const kHeldSumClassNames[kHeldSumClasses] = {
    "random, x near the product", // the common path everywhere
    "sum at a midpoint's band",   // within a few 64-bit units of halfway between two doubles
    "product ties",               // products of 65 bits and more, rounded at ties and sticky bits
    "edges of the common path",   // b, c near 2^+-256, x near 2^-52 and 2^40 times the product
    "cancellation",               // x near -b * c: sums down to a few units, and to zero
    "zeros",                      // zero products of both signs, zero x of both signs
    "powers of two",              // x a power of two, the sum just below or above it
    "special operands",           // infinities, NaNs, subnormals and extremes in any place
};

// Returns a case of class cls.
inline THeldSumCase HeldSumCaseOf(int cls, TSweepRandom& random)
{
    using namespace held_sum_cases;
    THeldSumCase out{};
    auto nearX = [&](int pe, int low, int high) { return RandomDouble(random, pe + static_cast<int>(random.Between(low, high))); };
    switch (cls) {
    case 0: {
        const int eb = static_cast<int>(random.Between(-280, 280)), ec = static_cast<int>(random.Between(-280, 280));
        out.b = Normal(random.Next() & 1, random.Next(), eb);
        out.c = Normal(random.Next() & 1, random.Next(), ec);
        out.x = nearX(eb + ec, -60, 50);
        break;
    }
    case 1: {
        // x + p, p within 2^-30 and 1 times x, its last bits set so that the exact sum lies at a
        // midpoint between two doubles (j = i = 0), half a 64-bit unit from it (j = +-1), a few
        // such units (j = +-2, +-3), and a unit of p beside each. In units of p's last bit:
        const int E = static_cast<int>(random.Between(-200, 200)), r = static_cast<int>(random.Between(0, 30));
        const bool same = r < 2 || random.Next() % 2, xNegative = random.Next() & 1;
        const uint64_t mx = random.Next() >> 11 | uint64_t{1} << 52;
        out.x = DoubleOf(xNegative, mx, E);
        const UInt128 X = static_cast<UInt128>(mx) << (11 + r);
        uint64_t m = (random.Next() | uint64_t{1} << 63 | uint64_t{1} << 61) & ~(uint64_t{1} << 62);
        const UInt128 Y = same ? X + m : X - m;
        const int length = 128 - (static_cast<uint64_t>(Y >> 64) ? __builtin_clzll(static_cast<uint64_t>(Y >> 64))
                                                                 : 64 + __builtin_clzll(static_cast<uint64_t>(Y)));
        const int below = length - 53; // Y's bits below a double's last
        const int64_t j = random.Between(-3, 3), i = random.Next() % 2 ? random.Between(-3, 3) : 0;
        const UInt128 target = ((Y >> below) << below) + (UInt128{1} << (below - 1)) +
                               static_cast<UInt128>(j * (int64_t{1} << (below - 12)) + i);
        const UInt128 moved = same ? target - X : X - target;
        if (moved >> 63 == 1) m = static_cast<uint64_t>(moved); // (else m as drawn)
        SplitExactly(random, same ? xNegative : !xNegative, m, E - r, out);
        break;
    }
    case 2: {
        const int e = static_cast<int>(random.Between(-200, 200));
        const uint64_t a = ((random.Next() >> 31) | 1 | uint64_t{1} << 32) << 31;
        const uint64_t b = ((random.Next() >> 32) | 1 | uint64_t{1} << 31) << 32;
        out.b = Normal(random.Next() & 1, a, e);
        out.c = Normal(random.Next() & 1, b, static_cast<int>(random.Between(-60, 60)));
        out.x = nearX(e + out.c.biasedExponent - kBias, -55, 45);
        break;
    }
    case 3: {
        const int edges[] = {-256, 256};
        const int eb = edges[random.Next() % 2] + static_cast<int>(random.Between(-2, 2));
        const int ec = random.Next() % 2 ? edges[random.Next() % 2] + static_cast<int>(random.Between(-2, 2))
                                         : static_cast<int>(random.Between(-10, 10));
        out.b = Normal(random.Next() & 1, random.Next(), eb);
        out.c = Normal(random.Next() & 1, random.Next(), ec);
        out.x = random.Next() % 2 ? nearX(eb + ec, -54, -50) : nearX(eb + ec, 38, 42);
        break;
    }
    case 4: {
        const int eb = static_cast<int>(random.Between(-200, 200));
        out.b = Normal(random.Next() & 1, random.Next() % 2 ? random.Next() : random.Next() << 11, eb);
        out.c = Normal(random.Next() & 1, random.Next() % 3 ? uint64_t{1} << 63 : random.Next(), static_cast<int>(random.Between(-5, 5)));
        double x = -static_cast<double>(SoftExtended::FromImage(out.b) * SoftExtended::FromImage(out.c));
        // A few units of x away, or exactly there.
        const int64_t d = random.Next() % 3 ? 0 : random.Between(-3, 3);
        uint64_t bits;
        std::memcpy(&bits, &x, 8);
        bits += static_cast<uint64_t>(d);
        std::memcpy(&x, &bits, 8);
        out.x = x;
        break;
    }
    case 5: {
        const bool bZero = random.Next() % 3 != 0, cZero = !bZero || random.Next() % 2;
        const int eb = static_cast<int>(random.Between(-100, 100));
        out.b = bZero ? ExtendedImage{static_cast<bool>(random.Next() & 1), 0, 0} : Normal(random.Next() & 1, random.Next(), eb);
        out.c = cZero ? ExtendedImage{static_cast<bool>(random.Next() & 1), 0, 0}
                      : Normal(random.Next() & 1, random.Next(), static_cast<int>(random.Between(-100, 100)));
        out.x = random.Next() % 3 == 0 ? (random.Next() & 1 ? -0.0 : 0.0)
                                       : RandomDouble(random, static_cast<int>(random.Next() % 2 ? random.Between(-60, 50) : random.Between(-300, 300)));
        if (random.Next() % 4 == 0) { // x zero with a product that is not
            out.b = Normal(random.Next() & 1, random.Next(), eb);
            out.c = Normal(random.Next() & 1, random.Next(), static_cast<int>(random.Between(-100, 100)));
            out.x = random.Next() & 1 ? -0.0 : 0.0;
        }
        break;
    }
    case 6: {
        const int E = static_cast<int>(random.Between(-200, 200));
        out.x = DoubleOf(random.Next() & 1, 0, E);
        const int d = static_cast<int>(random.Between(1, 70));
        out.b = Normal(random.Next() & 1, random.Next() % 2 ? random.Next() : random.Next() << random.Between(1, 63), E - d);
        out.c = {static_cast<bool>(random.Next() & 1), uint64_t{1} << 63, kBias};
        break;
    }
    default: {
        const uint64_t top = uint64_t{1} << 63;
        const ExtendedImage specials[] = {
            {false, top, 0x7FFF},        {true, top, 0x7FFF},         {false, top | top >> 1, 0x7FFF},
            {true, top | 0x1234, 0x7FFF}, {false, ~uint64_t{0}, 0x7FFE}, {false, top, 1},
            {true, 12345, 0},            {false, top, kBias + 600},   {false, top, kBias - 600},
            {false, 0, 0},               {true, 0, 0},
        };
        const double xs[] = {__builtin_inf(), -__builtin_inf(), __builtin_nan(""), 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308,
                             0x1p600, 0x1p-600, 1.5};
        const ExtendedImage any = Normal(random.Next() & 1, random.Next(), static_cast<int>(random.Between(-300, 300)));
        const ExtendedImage s = specials[random.Next() % 11];
        out.b = random.Next() % 2 ? s : any;
        out.c = random.Next() % 2 ? specials[random.Next() % 11] : Normal(random.Next() & 1, random.Next(), 0);
        out.x = random.Next() % 2 ? xs[random.Next() % 9] : RandomDouble(random, static_cast<int>(random.Between(-300, 300)));
        break;
    }
    }
    return out;
}
