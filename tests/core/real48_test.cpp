// Rounding into the 6-byte real, against a slow reference that works on
// the bits of the extended real with integer arithmetic.
#include "ControlPanel/BSpline.h"
#include "ControlPanel/Surface.h"
#include "platform/arith.h"
#include "platform/real48.h"
#include "test_support.h"
#include "../extended_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

// The reference: keep the top 40 of the 64 significand bits, add one when
// the dropped 24 bits are half or more, renormalise a carry, check the
// exponent against the format's range 2^-128 .. 2^127. Faults as -1 / -2.
Extended Reference(Extended x, int& fault)
{
    fault = 0;
    // The comma expression sets the fault and returns 0, so a caller must look at fault before
    // using the value.
    if (IsNaN(x)) return fault = -1, 0;
    if (IsInfinite(x)) return fault = -2, 0;
    const ExtendedImage image = ImageOf(x);
    const uint64_t significand = image.significand;
    // A zero of either sign gives plus zero. Without this exit the rebuilt number would have a
    // significand without its top bit.
    if (significand == 0) return 0;
    int exponent = image.biasedExponent - 16383;
    uint64_t kept = significand >> 24;
    // The sign is kept apart from the significand, so adding one moves the value away from zero
    // for negative numbers too.
    if ((significand & 0xFFFFFF) >= 0x800000) ++kept;
    // Forty one-bits plus one need a 41st bit. Halving restores the width and the exponent takes
    // the factor 2, as when 2 - 2^-41 becomes 2.
    if (kept == uint64_t{1} << 40) {
        kept >>= 1;
        ++exponent;
    }
    // The range is checked after the carry, so that a value just below 2^-128 that rounds up to it
    // is kept and one just below 2^127 that rounds up faults.
    if (exponent < -128) return 0;
    if (exponent > 126) return fault = -2, 0;
    // Shifting back by 24 puts the leading one at bit 63 again, where the extended format stores
    // it explicitly.
    return ExtendedFromParts(image.negative, kept << 24, exponent + 16383);
}

// Returns whether the fast rounding agrees with the reference on x, faults included.
::testing::AssertionResult AgreesWithReference(Extended x)
{
    int fault;
    const Extended expected = Reference(x, fault);
    try {
        const Extended got = RoundToReal48(x);
        // Minus zero equals plus zero under ==, so the signs are compared as well. The ! reduces
        // both results to true or false before they are compared.
        if (fault == 0 && got == expected && !SignBit(got) == !SignBit(expected + 0))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "x = " << x << ": got " << got << ", expected " << expected;
    } catch (const EMathError& e) {
        const char* message = fault == -1 ? kInvalidOpMessage : kOverflowMessage;
        // The message has to match too, so an overflow reported as an invalid operation counts as
        // a disagreement.
        if (fault != 0 && std::strcmp(e.what(), message) == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "x = " << x << ": fault " << e.what();
    }
}

struct RoundCase {
    const char* name;
    Extended x, expected;
};

Extended kTwoTo(int n) { return TwoTo(n); }

class Real48Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Real48Rounding, GivesTheNearestValueWithTiesAwayFromZero)
{
    EXPECT_EQ(RoundToReal48(GetParam().x), GetParam().expected) << GetParam().name;
    // The negated case tells rounding away from zero apart from rounding up, which would treat a
    // negative tie differently.
    EXPECT_EQ(RoundToReal48(-GetParam().x), -GetParam().expected) << GetParam().name;
}

// Forty significant bits starting at 2^0 end at 2^-39. The tie above 1 is therefore 1 + 2^-40.
const Extended kUlp = kTwoTo(-39); // spacing of 6-byte reals in [1, 2)

// The edge cases sit a known part of a step from their result. 2 - kUlp / 4 is a quarter step
// below 2 and carries. Just below 2^-128 the step is 2^-168, so the value 2^-170 under it also
// rounds up, into the range. The largest value is 2^127 - 2^87.
INSTANTIATE_TEST_SUITE_P(
    Cases, Real48Rounding,
    ::testing::Values(RoundCase{"exact", 1.5, 1.5}, RoundCase{"tie goes away", 1 + kUlp / 2, 1 + kUlp},
                      RoundCase{"below the tie by the last extended bit", 1 + kUlp / 2 - kTwoTo(-63), 1},
                      RoundCase{"above the tie", 1 + kUlp / 2 + kTwoTo(-62), 1 + kUlp},
                      RoundCase{"tie from an odd last bit", 1 + kUlp + kUlp / 2, 1 + 2 * kUlp},
                      RoundCase{"carry into the exponent", 2 - kUlp / 4, 2},
                      RoundCase{"1/36", Extended{1} / 36, 0.027777777777771462},
                      RoundCase{"smallest", kTwoTo(-128), kTwoTo(-128)},
                      RoundCase{"below the range", kTwoTo(-129), 0},
                      RoundCase{"rounded up into the range", kTwoTo(-128) * (1 - kTwoTo(-42)), kTwoTo(-128)},
                      RoundCase{"largest", kTwoTo(126) * (2 - kUlp), kTwoTo(126) * (2 - kUlp)},
                      RoundCase{"zero", 0, 0}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, c.name); });

TEST(Real48Faults, OverflowAboveTheRangeAndInvalidForNaN)
{
    struct {
        Extended x;
        const char* message;
    } cases[] = {{kTwoTo(127), kOverflowMessage},
                 {kTwoTo(126) * (2 - kUlp / 2), kOverflowMessage}, // rounds up to 2^127
                 {1e300, kOverflowMessage},
                 {ExtendedInfinity(), kOverflowMessage},
                 {ExtendedInfinity(true), kOverflowMessage},
                 {ExtendedNaN(), kInvalidOpMessage}};
    for (const auto& c : cases) EXPECT_EQ(FaultOf([&] { RoundToReal48(c.x); }), c.message) << c.x;
}

TEST(Real48Reference, AgreesOnTheGridParametersAndTheirBasisValues)
{
    const Extended c = Extended{1} / 36;
    for (double p : GridParameters()) {
        EXPECT_TRUE(AgreesWithReference(p));
        // The parameter is rounded before the polynomials use it, and Basis gets this same t.
        // Otherwise the two sides would start from different values.
        const Extended t = Real48(p);
        // The four basis polynomials before their rounding, in their order of evaluation.
        const Extended unrounded[4] = {((1 - t) * ((1 - t) * (1 - t))) * c,
                                       ((t * (t * (t * 3)) - t * (t * 6)) + 4) * c,
                                       ((t * 3 + (t * (t * 3) + t * (t * (t * -3)))) + 1) * c,
                                       (t * (t * t)) * c};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(AgreesWithReference(unrounded[i]));
            int fault;
            // This checks Basis itself, where the line before checks only the rounding of the same
            // unrounded value.
            EXPECT_EQ(Extended{Basis(i, t)}, Reference(unrounded[i], fault)) << "i = " << i << ", t = " << p;
        }
    }
}

TEST(Real48Reference, AgreesOnRandomValuesAndNearTies)
{
    // The fixed seed repeats the same values in each run. The exponents go past both ends of the
    // range, so results of zero and overflow faults occur as well.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-140, 140);
    for (int n = 0; n < 200000; ++n) {
        // The top bit must be set, as in every normal extended number.
        uint64_t significand = random() | (uint64_t{1} << 63);
        // Every fourth value puts the dropped bits at or next to half-way.
        if (n % 4 == 1) significand = (significand & ~uint64_t{0xFFFFFF}) | 0x800000;
        // The dropped bits run from 0x7FFFFE to 0x800002, two steps to either side of half.
        if (n % 4 == 2) significand = (significand & ~uint64_t{0xFFFFFF}) | (0x800000 + (random() % 5) - 2);
        // Bit 24 is the last one kept and is set, while the dropped bits are at most 0x7FF. The
        // result must keep its odd last bit.
        if (n % 4 == 3) significand = (significand & ~uint64_t{0x1FFFFFF}) | 0x1000000 | (random() & 0x7FF);
        ASSERT_TRUE(AgreesWithReference(ExtendedFromParts(random() & 1, significand, exponent(random) + 16383)));
    }
}

TEST(Real48Reference, AgreesAtTheEdgesOfTheRange)
{
    for (int e : {-130, -129, -128, -127, 125, 126, 127}) {
        // In order: a power of two, all ones, forty-one ones (an exact tie), forty ones (nothing
        // to round), then the dropped bits just below half and at half. Those that carry turn
        // exponent -129 into the smallest value and exponent 126 into an overflow.
        for (uint64_t significand : {uint64_t{1} << 63, ~uint64_t{0}, ~uint64_t{0} << 23, ~uint64_t{0} << 24,
                                     (~uint64_t{0} << 24) | 0x7FFFFF, (~uint64_t{0} << 24) | 0x800000}) {
            EXPECT_TRUE(AgreesWithReference(ExtendedFromParts(false, significand, e + 16383)));
            EXPECT_TRUE(AgreesWithReference(ExtendedFromParts(true, significand, e + 16383)));
        }
    }
}

// Returns the reference rounding of x, which must not fault.
Extended Rounded(Extended x)
{
    int fault;
    const Extended r = Reference(x, fault);
    // A fault fails the test but does not stop it; the caller goes on with 0.
    EXPECT_EQ(fault, 0);
    return r;
}

// Basis i at t, each polynomial in its order of evaluation, rounded by the reference.
Extended ReferenceBasis(int i, Extended t)
{
    const Extended c = Extended{1} / 36;
    // Each extended operation rounds, so regrouping a polynomial can change its last bits even
    // where the algebra agrees. Index 3 falls to the default.
    switch (i) {
    case 0: return Rounded(((1 - t) * ((1 - t) * (1 - t))) * c);
    case 1: return Rounded(((t * (t * (t * 3)) - t * (t * 6)) + 4) * c);
    case 2: return Rounded(((t * 3 + (t * (t * 3) + t * (t * (t * -3)))) + 1) * c);
    default: return Rounded((t * (t * t)) * c);
    }
}

// The patch point term by term: 16 terms per coordinate, the sum stored as a double after each.
TPoint3D ReferencePatchPoint(double u, double v)
{
    const Extended ru = Rounded(u), rv = Rounded(v);
    double sums[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                const TPoint3D& p = ControlNet[i][j];
                const Extended a = ReferenceBasis(i, ru) * (c == 0 ? p.X : c == 1 ? p.Y : p.Z);
                // The product and the addition are done in extended precision, and only the stored
                // sum is narrowed. Since each store rounds, the order of the terms and the
                // narrowing after every one are part of the result.
                sums[c] = static_cast<double>(sums[c] + ReferenceBasis(j, rv) * a);
            }
    return {sums[0], sums[1], sums[2]};
}

::testing::AssertionResult SameAsReference(double u, double v)
{
    TPoint3D fast;
    PatchPoint(fast, u, v);
    const TPoint3D slow = ReferencePatchPoint(u, v);
    // Comparing bytes also catches a zero with the wrong sign, which == would accept.
    if (std::memcmp(&fast, &slow, sizeof fast) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "PatchPoint(" << u << ", " << v << ") differs from the reference";
}

TEST(Real48Reference, PatchPointsAreBitForBitTheReferenceOnTheGridAndAtRandom)
{
    const std::array<double, kGridSize> grid = GridParameters();
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> parameter(0, 1);
    // ControlNet is shared by the whole program, so the test sets it first. The loop covers the
    // initial net and the net after one shift, and leaves it shifted twice.
    ResetControlNet();
    for (int net = 0; net < 2; ++net) {
        for (double u : grid)
            for (double v : grid) ASSERT_TRUE(SameAsReference(u, v));
        for (int n = 0; n < 2000; ++n) ASSERT_TRUE(SameAsReference(parameter(random), parameter(random)));
        ShiftControlNet();
    }
}

} // namespace
