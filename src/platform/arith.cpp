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

void InitFPU()
{
    // x87: 64-bit significand, round to nearest even, exception flags masked
    // (the checks in arith.h raise the faults). SSE: round to nearest.
    const uint16_t x87 = 0x037F;
    asm volatile("fclex\n\tfldcw %0" : : "m"(x87));
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}
