// Sine and cosine: the true value rounded to the nearest extended real.
#include "Graph3d_2005/Draw3D.h"
#include "../extended_terms.h"
#include "number_texts.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#if PATCHJOIN_HAVE_MPFR
#include "mpfr_reference.h"
#endif

namespace {

TEST(SineCosine, OddAndEven)
{
    TSweepRandom random(3);
    for (int i = 0; i < 20000; ++i) {
        const double x = Radians(static_cast<double>(random.Between(-1000000, 1000000)) / 8);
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

// One row of the table that MPFR wrote: x, then sin x and cos x as 80-bit images (sign and exponent, significand).
struct TableRow {
    uint64_t x;
    uint16_t sinTop;
    uint64_t sinSignificand;
    uint16_t cosTop;
    uint64_t cosSignificand;
};

const TableRow kTable[] = {
#include "sine_cosine_table.inc"
};

TEST(SineCosineAgainstTable, WholeAndEighthDegreesAndRandomDoubles)
{
    ASSERT_EQ(sizeof kTable / sizeof kTable[0], 1861u);
    int mismatches = 0;
    for (const TableRow& row : kTable) {
        const double x = __builtin_bit_cast(double, row.x);
        // The top 16 bits of an image are the sign, then the biased exponent.
        const Extended sine = ExtendedFromParts(row.sinTop >> 15, row.sinSignificand, row.sinTop & 0x7FFF);
        const Extended cosine = ExtendedFromParts(row.cosTop >> 15, row.cosSignificand, row.cosTop & 0x7FFF);
        if (ExtendedBits(Sine(x)) != ExtendedBits(sine) && ++mismatches <= 10)
            ADD_FAILURE() << "sin " << x << ": " << ExtendedBits(Sine(x)) << ", exactly " << ExtendedBits(sine);
        if (ExtendedBits(Cosine(x)) != ExtendedBits(cosine) && ++mismatches <= 10)
            ADD_FAILURE() << "cos " << x << ": " << ExtendedBits(Cosine(x)) << ", exactly " << ExtendedBits(cosine);
    }
}

#if PATCHJOIN_HAVE_MPFR
// Returns the number of angles where Sine or Cosine is not MPFR's value, reporting the first few.
int CountMismatches(double x)
{
    int mismatches = 0;
    for (int f = 0; f < 2; ++f) {
        const Extended ours = f == 0 ? Sine(x) : Cosine(x);
        const Extended exact = ExtendedFromImage(Mpfr64(f == 0 ? mpfr_sin : mpfr_cos, x));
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
        mismatches += CountMismatches(Radians(degrees));
    TSweepRandom random(11);
    for (int i = 0; i < 50000 && mismatches < 10; ++i)
        mismatches += CountMismatches(Radians(static_cast<double>(random.Between(-800000, 800000)) / 8));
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
