#include "arith.h"

#include <cfenv>
#include <cstdint>

void RaiseInvalidOp() { throw EMathError(kInvalidOpMessage); }
void RaiseZeroDivide() { throw EMathError(kZeroDivideMessage); }
void RaiseOverflow() { throw EMathError(kOverflowMessage); }

void RaiseStoreFault(Extended x)
{
    if (std::isnan(x)) RaiseInvalidOp();
    RaiseOverflow();
}

// libquadmath's, declared here: its header is GCC's own, which clang (the
// fuzzers' compiler) does not see.
extern "C" __float128 sinq(__float128);
extern "C" __float128 cosq(__float128);

// The x87's own FSIN and FCOS, and the C libraries' sinl and cosl built on
// them or not, differ between platforms in the last bit. The quad-precision
// functions carry 49 bits more than the result keeps, so rounding them gives
// the true value rounded, the same on every platform with or without an x87.
Extended Sine(Extended x) { return static_cast<Extended>(sinq(static_cast<__float128>(x))); }

Extended Cosine(Extended x) { return static_cast<Extended>(cosq(static_cast<__float128>(x))); }

void InitFPU()
{
    // x87: 64-bit significand, round to nearest even, exception flags masked
    // (the checks in arith.h raise the faults). SSE: round to nearest.
    const uint16_t x87 = 0x037F;
    asm volatile("fclex\n\tfldcw %0" : : "m"(x87));
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}
