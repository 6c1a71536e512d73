// Floating-point conventions of the program.
//
// Every expression is evaluated in the x87 80-bit extended real and rounded
// only when it is stored. Invalid operations, divisions by zero and overflows
// are faults: they throw an EMathError whose message is what the user sees.
// Underflow, denormals and inexact results pass silently.
//
// Extended is the x87's own long double, or with PATCHJOIN_SOFT_EXTENDED (on
// processors without an x87) SoftExtended, which computes the same bits with
// integers. Only this file and arith.cpp know which.
#pragma once

#include "soft_extended.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if PATCHJOIN_SOFT_EXTENDED
using Extended = SoftExtended;
#else
static_assert(LDBL_MANT_DIG == 64, "the x87 build needs the x87 80-bit extended real as long double");
using Extended = long double;
#endif

#if defined(__x86_64__) || defined(__i386__)
// Returns the x87 long double of an 80-bit memory image (on x86, with or without the software real).
inline long double X87FromImage(ExtendedImage m)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &m.significand, 8);
    const uint16_t top = static_cast<uint16_t>(m.biasedExponent | (m.negative ? 0x8000 : 0));
    std::memcpy(bytes + 8, &top, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}

// Returns x rounded to a 64-bit integer as the x87's FISTP stores it: to nearest with ties
// to even (the unit's mode); NaN and values beyond the range give the "integer indefinite" INT64_MIN.
inline int64_t X87RoundToInt64(long double x)
{
    int64_t r;
    asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}

// Returns the 80-bit memory image of an x87 long double.
inline ExtendedImage ImageOfX87(long double x)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof x);
    ExtendedImage m;
    uint16_t top;
    std::memcpy(&m.significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    m.negative = (top & 0x8000) != 0;
    m.biasedExponent = top & ExtendedImage::kSpecialField;
    return m;
}
#endif

#if PATCHJOIN_SOFT_EXTENDED
// Returns whether x is a NaN.
inline bool IsNaN(Extended x) { return x.IsNaN(); }
// Returns whether x is an infinity.
inline bool IsInfinite(Extended x) { return x.IsInfinite(); }
// Returns whether x is neither an infinity nor a NaN.
inline bool IsFinite(Extended x) { return x.IsFinite(); }
// Returns whether x has its sign bit set (negative numbers, -0, negative NaNs).
inline bool SignBit(Extended x) { return x.SignBit(); }
// Returns the extended real of an 80-bit memory image.
inline Extended ExtendedFromImage(ExtendedImage m) { return SoftExtended::FromImage(m); }
// Returns the 80-bit memory image of x.
inline ExtendedImage ImageOf(Extended x) { return x.Image(); }
#else
inline bool IsNaN(Extended x) { return __builtin_isnan(x); }
inline bool IsInfinite(Extended x) { return __builtin_isinf(x); }
inline bool IsFinite(Extended x) { return __builtin_isfinite(x); }
inline bool SignBit(Extended x) { return __builtin_signbit(x); }
inline Extended ExtendedFromImage(ExtendedImage m) { return X87FromImage(m); }
inline ExtendedImage ImageOf(Extended x) { return ImageOfX87(x); }
#endif

// A floating-point fault; what() is the message shown to the user.
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kInvalidOpMessage = "Invalid floating point operation";
inline constexpr const char* kZeroDivideMessage = "Floating point division by zero";
inline constexpr const char* kOverflowMessage = "Floating point overflow";

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

// Raises the fault of storing a value that gave a NaN (invalid) or an infinity (overflow) as a
// 64-bit real. (It takes the double, not the extended real: where a class-type argument goes
// through memory, as the software real's does in WebAssembly, every stored value would.)
[[noreturn, gnu::cold]] void RaiseStoreFault(double stored);

// Returns x rounded to a 64-bit real; faults on NaN (invalid) and on values beyond its range (overflow).
inline double StoreDouble(Extended x)
{
    const double d = static_cast<double>(x);
    if (!__builtin_isfinite(d)) [[unlikely]]
        RaiseStoreFault(d);
    return d;
}

// A 64-bit real held for further extended arithmetic, as RoundedToDouble gives it: the double
// itself (in software, AddProductRoundedToDouble adds to it with the double's own arithmetic
// where that gives the same bits).
using HeldDouble = double;

// Returns x rounded to a 64-bit real: what storing x in a double gives, overflow to an
// infinity included (no fault), held as HeldDouble.
inline HeldDouble RoundedToDouble(Extended x) { return static_cast<double>(x); }

// Returns RoundedToDouble(x + b * c): the product and the sum each rounded to the extended real,
// then the sum to a 64-bit real (in software one routine for all three roundings).
[[gnu::always_inline]] inline HeldDouble AddProductRoundedToDouble(HeldDouble x, Extended b, Extended c)
{
#if PATCHJOIN_SOFT_EXTENDED
    return SoftExtended::AddProductToDouble(x, b, c);
#else
    return static_cast<double>(x + b * c);
#endif
}

// Returns AddProductRoundedToDouble(0, b, c): a sum's first term.
[[gnu::always_inline]] inline HeldDouble ProductRoundedToDouble(Extended b, Extended c)
{
#if PATCHJOIN_SOFT_EXTENDED
    return SoftExtended::ProductToDouble(b, c);
#else
    return static_cast<double>(Extended{0} + b * c);
#endif
}

// Whether independent sums of products are written for the x87, each term formed in extended
// precision before it is rounded (the compiler then interleaves the x87's chains); in software
// they go through AddProductRoundedToDouble, interleaved too.
inline constexpr bool kInterleavedSums = !PATCHJOIN_SOFT_EXTENDED;

// Returns a / b in extended precision; faults on b = 0 (division by zero, or invalid for 0/0).
inline Extended Divide(Extended a, Extended b)
{
    if (IsNaN(a) || IsNaN(b)) RaiseInvalidOp();
    if (b == 0) {
        if (a == 0) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    const Extended q = a / b;
    if (IsInfinite(q) && !IsInfinite(a)) RaiseOverflow();
    return q;
}

// Returns the square root of x in extended precision; faults on x < 0 or NaN.
inline Extended SquareRoot(Extended x)
{
    if (IsNaN(x) || x < 0) RaiseInvalidOp();
#if PATCHJOIN_SOFT_EXTENDED
    return Sqrt(x);
#else
    return __builtin_sqrtl(x);
#endif
}

// Returns x rounded to the nearest 32-bit integer, halves to even; faults outside the range.
inline int32_t RoundToInt32(Extended x)
{
#if PATCHJOIN_SOFT_EXTENDED
    const int64_t r = x.RoundToInt64();
#else
    const int64_t r = X87RoundToInt64(x);
#endif
    if (r < INT32_MIN || r > INT32_MAX) RaiseInvalidOp();
    return static_cast<int32_t>(r);
}

// Stores x rounded as RoundToInt32 rounds it into out and returns true, or returns false without
// a fault where RoundToInt32 would fault (NaN, or beyond the 32-bit range).
inline bool TryRoundToInt32(Extended x, int32_t& out)
{
#if PATCHJOIN_SOFT_EXTENDED
    const int64_t r = x.RoundToInt64();
#else
    const int64_t r = X87RoundToInt64(x);
#endif
    if (IsNaN(x) || r < INT32_MIN || r > INT32_MAX) return false;
    out = static_cast<int32_t>(r);
    return true;
}

// Stores x rounded to a 64-bit real into out and returns true, or returns false without a fault
// where StoreDouble would fault.
inline bool TryStoreDouble(Extended x, double& out)
{
    const double d = static_cast<double>(x);
    if (!__builtin_isfinite(d)) return false;
    out = d;
    return true;
}

// Returns the sine of x (radians): the true value rounded to the nearest extended real.
Extended Sine(Extended x);

// Returns the cosine of x (radians): the true value rounded to the nearest extended real.
Extended Cosine(Extended x);

// Puts the floating-point unit into the program's state: extended precision,
// rounding to nearest with ties to even. Called at start-up and after every
// reported fault.
void InitFPU();
