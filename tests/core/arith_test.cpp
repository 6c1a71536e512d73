// The arithmetic conventions: stores to 64-bit reals, rounding to 32-bit
// integers and the three floating-point faults.
#include "test_support.h"
#include "../extended_terms.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct IntCase {
    Extended x;
    int32_t expected;
};

class RoundingToInt32 : public ::testing::TestWithParam<IntCase> {};

TEST_P(RoundingToInt32, GoesToTheNearestWithHalvesToEven)
{
    EXPECT_EQ(RoundToInt32(GetParam().x), GetParam().expected) << GetParam().x;
}

// A tie goes to the even neighbour: 337.5 to 338, but 504.5 to 504. The cases just beside 2.5 show
// that only an exact half is a tie. -2147483648.5 still fits, since the even neighbour is
// INT32_MIN itself.
INSTANTIATE_TEST_SUITE_P(Cases, RoundingToInt32,
                         ::testing::Values(IntCase{2.5, 2}, IntCase{3.5, 4}, IntCase{-2.5, -2}, IntCase{-3.5, -4},
                                           IntCase{0.5, 0}, IntCase{-0.5, 0}, IntCase{Ext("2.4999999999"), 2},
                                           IntCase{Ext("2.5000000001"), 3}, IntCase{337.5, 338}, IntCase{504.5, 504},
                                           IntCase{Ext("2147483647.4"), 2147483647}, IntCase{-2147483648.5, INT32_MIN},
                                           IntCase{-0.0, 0}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, static_cast<double>(c.x)); });

TEST(RoundingToInt32Faults, OutsideTheRangeOrNaNIsAnInvalidOperation)
{
    // 2147483647.5 is a tie whose even neighbour, 2147483648, no longer fits, while 2147483647.4
    // in the table above passes. At the lower end the half itself fits, so the case here lies just
    // beyond it.
    for (Extended x : {Extended{2147483647.5}, Ext("-2147483648.5000001"), Extended{1e10}, Extended{-1e10},
                       ExtendedInfinity(), ExtendedNaN()})
        EXPECT_EQ(FaultOf([x] { RoundToInt32(x); }), kInvalidOpMessage) << x;
}

TEST(StoreDouble, RoundsToNearestAndFaultsBeyondTheRange)
{
    // 1 + 2^-53 lies half-way between two doubles: ties go to the even one.
    EXPECT_EQ(StoreDouble(1 + TwoTo(-53)), 1.0);
    // Half-way between 1 + 2^-52 and 1 + 2^-51; the first has an odd last bit, so the tie goes up.
    EXPECT_EQ(StoreDouble(1 + 3 * TwoTo(-53)), 1 + std::ldexp(1.0, -51));
    EXPECT_EQ(StoreDouble(Ext("1e-400")), 0.0); // underflow passes silently
    // The largest double is about 1.8e308. An infinity gives the same fault as a finite value that
    // is too large, a NaN a different one.
    EXPECT_EQ(FaultOf([] { StoreDouble(Ext("1e400")); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(Ext("-1e400")); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(ExtendedInfinity()); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(ExtendedNaN()); }), kInvalidOpMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(DBL_MAX); }), "");
}

TEST(DivideAndSquareRoot, FaultAsTheFloatingPointUnitWould)
{
    // The quotient keeps the precision of Extended and is not rounded to a double on the way.
    EXPECT_EQ(Divide(1, 3), Extended{1} / 3);
    EXPECT_EQ(FaultOf([] { Divide(1, 0); }), kZeroDivideMessage);
    // A negative zero is a zero divisor too. 0 / 0 is a different fault, so the dividend has to be
    // looked at as well.
    EXPECT_EQ(FaultOf([] { Divide(-1, -0.0); }), kZeroDivideMessage);
    EXPECT_EQ(FaultOf([] { Divide(0, 0); }), kInvalidOpMessage);
    // Dividing by 0.5 doubles the largest value: a quotient can overflow with a divisor that is
    // not zero.
    EXPECT_EQ(FaultOf([] { Divide(ExtendedMax(), 0.5); }), kOverflowMessage);
    EXPECT_EQ(SquareRoot(0), 0);
    EXPECT_EQ(SquareRoot(2.25), 1.5);
    EXPECT_EQ(FaultOf([] { SquareRoot(Ext("-1e-30")); }), kInvalidOpMessage);
}

} // namespace
