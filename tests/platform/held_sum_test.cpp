// The software real's sum held as a double with a product added (AddProductToDouble, and
// ProductToDouble for a sum's first term) against the same sum through the operations one by
// one, on every target, and against MPFR (a 64-bit product, a 64-bit sum, then a double) where
// it exists: the classes where its common path meets its edges. (extended_check compares it with
// the x87 too.)
#include "held_sum_cases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#if PATCHJOIN_HAVE_MPFR
#include <mpfr.h>
#endif

namespace {

uint64_t BitsOf(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return bits;
}

#if PATCHJOIN_HAVE_MPFR
// Returns the value of a finite 80-bit image in an MPFR number of 64 bits.
void SetFromImage(mpfr_t out, ExtendedImage m)
{
    const int e = m.biasedExponent == 0 ? 1 - 16383 : m.biasedExponent - 16383;
    mpfr_set_uj_2exp(out, m.significand, e - 63, MPFR_RNDN);
    if (m.negative) mpfr_neg(out, out, MPFR_RNDN);
}

// Returns x + b * c rounded as the x87 rounds it and stores it: product and sum to 64 bits, then to a double.
double MpfrHeldSum(double x, ExtendedImage b, ExtendedImage c)
{
    mpfr_t mb, mc, mx, p, s;
    mpfr_inits2(64, mb, mc, mx, p, s, static_cast<mpfr_ptr>(nullptr));
    SetFromImage(mb, b);
    SetFromImage(mc, c);
    mpfr_set_d(mx, x, MPFR_RNDN);
    mpfr_mul(p, mb, mc, MPFR_RNDN);
    mpfr_add(s, mx, p, MPFR_RNDN);
    const double d = mpfr_get_d(s, MPFR_RNDN);
    mpfr_clears(mb, mc, mx, p, s, static_cast<mpfr_ptr>(nullptr));
    return d;
}
#endif

TEST(HeldSum, CommonPathGivesTheBitsOfTheOperationsOneByOne)
{
    TSweepRandom random(27);
    for (int cls = 0; cls < kHeldSumClasses; ++cls) {
        int failures = 0;
        for (int i = 0; i < 20000 && failures < 5; ++i) {
            const THeldSumCase k = HeldSumCaseOf(cls, random);
            const SoftExtended b = SoftExtended::FromImage(k.b), c = SoftExtended::FromImage(k.c);
            const double want = static_cast<double>(SoftExtended(k.x) + b * c);
            const double got = SoftExtended::AddProductToDouble(k.x, b, c);
            const double want0 = static_cast<double>(SoftExtended(0) + b * c), got0 = SoftExtended::ProductToDouble(b, c);
            if (BitsOf(want) != BitsOf(got) || BitsOf(want0) != BitsOf(got0)) {
                ++failures;
                ADD_FAILURE() << kHeldSumClassNames[cls] << ": x " << std::hex << BitsOf(k.x) << ", b " << k.b.biasedExponent << ":"
                              << k.b.significand << ", c " << k.c.biasedExponent << ":" << k.c.significand << ": want "
                              << BitsOf(want) << " / " << BitsOf(want0) << ", got " << BitsOf(got) << " / " << BitsOf(got0);
            }
        }
    }
}

#if PATCHJOIN_HAVE_MPFR
TEST(HeldSum, CommonPathAgreesWithMpfr)
{
    TSweepRandom random(28);
    // Every class but the special operands, whose infinities, NaNs and subnormals MPFR's default range does not round as the x87.
    for (int cls = 0; cls < kHeldSumClasses - 1; ++cls) {
        int failures = 0;
        for (int i = 0; i < 5000 && failures < 5; ++i) {
            const THeldSumCase k = HeldSumCaseOf(cls, random);
            const double want = MpfrHeldSum(k.x, k.b, k.c);
            const double got = SoftExtended::AddProductToDouble(k.x, SoftExtended::FromImage(k.b), SoftExtended::FromImage(k.c));
            if (BitsOf(want) != BitsOf(got)) {
                ++failures;
                ADD_FAILURE() << kHeldSumClassNames[cls] << ": x " << std::hex << BitsOf(k.x) << ", b " << k.b.biasedExponent << ":"
                              << k.b.significand << ", c " << k.c.biasedExponent << ":" << k.c.significand << ": MPFR "
                              << BitsOf(want) << ", got " << BitsOf(got);
            }
        }
    }
}
#endif

} // namespace
