#include "arith.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

void RaiseInvalidOp() { throw EMathError(kInvalidOpMessage); }
void RaiseZeroDivide() { throw EMathError(kZeroDivideMessage); }
void RaiseOverflow() { throw EMathError(kOverflowMessage); }

void RaiseStoreFault(double stored)
{
    if (__builtin_isnan(stored)) RaiseInvalidOp();
    RaiseOverflow();
}

// The x87's own FSIN and FCOS, and the C libraries' sinl and cosl built on
// them or not, differ between platforms in the last bit. The quad-precision
// functions carry 49 bits more than the result keeps, so rounding them gives
// the true value rounded, the same on every platform with or without an x87.
#if defined(__x86_64__) || defined(__i386__)
// libquadmath's, declared here: its header is GCC's own, which clang (the
// fuzzers' compiler) does not see.
extern "C" __float128 sinq(__float128);
extern "C" __float128 cosq(__float128);
using Quad = __float128;
Quad QuadSine(Quad q) { return sinq(q); }
Quad QuadCosine(Quad q) { return cosq(q); }
#else
// Elsewhere (ARM64, WebAssembly) long double is the binary128 itself.
static_assert(LDBL_MANT_DIG == 113, "sine and cosine need a binary128 long double or libquadmath");
using Quad = long double;
Quad QuadSine(Quad q) { return sinl(q); }
Quad QuadCosine(Quad q) { return cosl(q); }
#endif

#if PATCHJOIN_SOFT_EXTENDED
// Returns f(x) computed in binary128 and rounded to the nearest extended real.
Extended ThroughQuad(Quad (*f)(Quad), Extended x)
{
    const Quad q = f(__builtin_bit_cast(Quad, x.Binary128()));
    return SoftExtended::FromBinary128(__builtin_bit_cast(UInt128, q));
}
#else
// Returns f(x) computed in binary128 and rounded to the nearest extended real.
Extended ThroughQuad(Quad (*f)(Quad), Extended x) { return static_cast<Extended>(f(static_cast<Quad>(x))); }
#endif

Extended Sine(Extended x) { return ThroughQuad(QuadSine, x); }

Extended Cosine(Extended x) { return ThroughQuad(QuadCosine, x); }

void InitFPU()
{
#if defined(__x86_64__) || defined(__i386__)
    // x87: 64-bit significand, round to nearest even, exception flags masked
    // (the checks in arith.h raise the faults). SSE: round to nearest.
    const uint16_t x87 = 0x037F;
    asm volatile("fclex\n\tfldcw %0" : : "m"(x87));
#endif
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}
