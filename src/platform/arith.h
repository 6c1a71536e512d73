// Floating-point conventions of the program.
//
// Every expression is evaluated in the x87 80-bit extended real and rounded
// only when it is stored. Invalid operations, divisions by zero and overflows
// are faults: they throw an EMathError whose message is what the user sees.
// Underflow, denormals and inexact results pass silently.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>

static_assert(LDBL_MANT_DIG == 64, "patchjoin needs the x87 80-bit extended real as long double");

using Extended = long double;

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

// Raises the fault of storing x, a NaN (invalid) or a value beyond the 64-bit range (overflow).
[[noreturn, gnu::cold]] void RaiseStoreFault(Extended x);

// Returns x rounded to a 64-bit real; faults on NaN (invalid) and on values beyond its range (overflow).
inline double StoreDouble(Extended x)
{
    const double d = static_cast<double>(x);
    if (!std::isfinite(d)) [[unlikely]]
        RaiseStoreFault(x);
    return d;
}

// Returns a / b in extended precision; faults on b = 0 (division by zero, or invalid for 0/0).
inline Extended Divide(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b)) RaiseInvalidOp();
    if (b == 0) {
        if (a == 0) RaiseInvalidOp();
        RaiseZeroDivide();
    }
    const Extended q = a / b;
    if (std::isinf(q) && !std::isinf(a)) RaiseOverflow();
    return q;
}

// Returns the square root of x in extended precision; faults on x < 0 or NaN.
inline Extended SquareRoot(Extended x)
{
    if (std::isnan(x) || x < 0) RaiseInvalidOp();
    return __builtin_sqrtl(x);
}

// Returns x rounded to the nearest 32-bit integer, halves to even; faults outside the range.
inline int32_t RoundToInt32(Extended x)
{
    // FISTP rounds by the unit's mode, to nearest with ties to even; NaN and
    // values beyond 64 bits give the "integer indefinite" INT64_MIN.
    int64_t r;
    asm("fistpll %0" : "=m"(r) : "t"(x) : "st");
    if (r < INT32_MIN || r > INT32_MAX) RaiseInvalidOp();
    return static_cast<int32_t>(r);
}

// Returns the sine of x (radians): the true value rounded to the nearest extended real.
Extended Sine(Extended x);

// Returns the cosine of x (radians): the true value rounded to the nearest extended real.
Extended Cosine(Extended x);

// Puts the floating-point unit into the program's state: extended precision,
// rounding to nearest with ties to even. Called at start-up and after every
// reported fault.
void InitFPU();
