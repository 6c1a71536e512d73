// Sine and cosine: the true value rounded to the nearest extended real.
#include "number_texts.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#ifdef PATCHJOIN_TEST_MPFR
#include <cstdint> // before mpfr.h, for mpfr_get_uj
#include <mpfr.h>
#endif

namespace {

// Returns the angle in radians as the program forms it: (pi * degrees) * (1/180), stored.
double ProgramRadians(double degrees)
{
    // The extended reals nearest to pi and to 1/180.
    const Extended kPi = ExtendedFromImage({false, 0xC90FDAA22168C235, 16384});
    const Extended kOneOver180 = ExtendedFromImage({false, 0xB60B60B60B60B60B, 16375});
    return StoreDouble(kPi * degrees * kOneOver180);
}

TEST(SineCosine, OddAndEven)
{
    TSweepRandom random(3);
    for (int i = 0; i < 20000; ++i) {
        const double x = ProgramRadians(static_cast<double>(random.Between(-1000000, 1000000)) / 8);
        ASSERT_EQ(ExtendedBits(Sine(-x)), ExtendedBits(-Sine(x))) << x;
        ASSERT_EQ(ExtendedBits(Cosine(-x)), ExtendedBits(Cosine(x))) << x;
    }
}

TEST(SineCosine, ExactAtZeroAndBoundedEverywhere)
{
    EXPECT_EQ(ExtendedBits(Sine(0.0)), ExtendedBits(0.0));
    EXPECT_EQ(ExtendedBits(Sine(-0.0)), ExtendedBits(-0.0));
    EXPECT_EQ(Cosine(0.0), 1);
    // Near zero the sine is its argument, to within far less than half a unit.
    EXPECT_EQ(Sine(StrToReal("1e-300")), StrToReal("1e-300"));
    EXPECT_EQ(Cosine(1e-10), 1);
    const Extended margin = StrToReal("1e-18");
    for (Extended x : {Extended{1e300}, StrToReal("-1e4000"), StrToReal("1e4932")}) {
        EXPECT_LE(Sine(x) * Sine(x) + Cosine(x) * Cosine(x), 1 + margin);
        EXPECT_GE(Sine(x) * Sine(x) + Cosine(x) * Cosine(x), 1 - margin);
    }
}

#ifdef PATCHJOIN_TEST_MPFR
// Returns f(x) correctly rounded to 64 significant bits, from MPFR.
Extended Mpfr64(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x)
{
    mpfr_t in, out;
    mpfr_init2(in, 53);
    mpfr_init2(out, 64);
    mpfr_set_d(in, x, MPFR_RNDN);
    f(out, in, MPFR_RNDN);
    // |out| = significand * 2^(e - 64) with the significand's leading one in bit 63.
    Extended result = 0;
    if (!mpfr_zero_p(out)) {
        const bool negative = mpfr_sgn(out) < 0;
        const mpfr_exp_t e = mpfr_get_exp(out);
        mpfr_abs(out, out, MPFR_RNDN);
        mpfr_mul_2si(out, out, 64 - e, MPFR_RNDN);
        result = ExtendedFromParts(negative, mpfr_get_uj(out, MPFR_RNDN), static_cast<int>(e - 1 + 16383));
    }
    mpfr_clear(in);
    mpfr_clear(out);
    return result;
}

// Returns the number of angles where Sine or Cosine is not MPFR's value, reporting the first few.
int CountMismatches(double x)
{
    int mismatches = 0;
    for (int f = 0; f < 2; ++f) {
        const Extended ours = f == 0 ? Sine(x) : Cosine(x);
        const Extended exact = Mpfr64(f == 0 ? mpfr_sin : mpfr_cos, x);
        if (ExtendedBits(ours) != ExtendedBits(exact)) {
            ++mismatches;
            ADD_FAILURE() << (f == 0 ? "sin " : "cos ") << x << ": " << ExtendedBits(ours) << ", exactly "
                          << ExtendedBits(exact);
        }
    }
    return mismatches;
}

TEST(SineCosineAgainstMpfr, WholeAndEighthDegreesAsTheProgramFormsThem)
{
    int mismatches = 0;
    for (int degrees = -100000; degrees <= 100000 && mismatches < 10; ++degrees)
        mismatches += CountMismatches(ProgramRadians(degrees));
    TSweepRandom random(11);
    for (int i = 0; i < 50000 && mismatches < 10; ++i)
        mismatches += CountMismatches(ProgramRadians(static_cast<double>(random.Between(-800000, 800000)) / 8));
}

TEST(SineCosineAgainstMpfr, RandomDoublesOfEveryMagnitude)
{
    TSweepRandom random(12);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        const int biased = static_cast<int>(i % 2 ? random.Between(16383 - 30, 16383 + 30) : random.Between(16383 - 1000, 16383 + 1023));
        const double x = static_cast<double>(ExtendedFromParts(random.Next() % 2, random.Next() | uint64_t{1} << 63, biased));
        mismatches += CountMismatches(x);
    }
}
#endif

} // namespace
