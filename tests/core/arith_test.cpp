// The arithmetic conventions: stores to 64-bit reals, rounding to 32-bit
// integers and the three floating-point faults.
#include "test_support.h"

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

INSTANTIATE_TEST_SUITE_P(Cases, RoundingToInt32,
                         ::testing::Values(IntCase{2.5L, 2}, IntCase{3.5L, 4}, IntCase{-2.5L, -2}, IntCase{-3.5L, -4},
                                           IntCase{0.5L, 0}, IntCase{-0.5L, 0}, IntCase{2.4999999999L, 2},
                                           IntCase{2.5000000001L, 3}, IntCase{337.5L, 338}, IntCase{504.5L, 504},
                                           IntCase{2147483647.4L, 2147483647}, IntCase{-2147483648.5L, INT32_MIN},
                                           IntCase{-0.0L, 0}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, static_cast<double>(c.x)); });

TEST(RoundingToInt32Faults, OutsideTheRangeOrNaNIsAnInvalidOperation)
{
    for (Extended x : {2147483647.5L, -2147483648.5000001L, 1e10L, -1e10L, Extended{HUGE_VALL}, Extended{NAN}})
        EXPECT_EQ(FaultOf([x] { RoundToInt32(x); }), kInvalidOpMessage) << x;
}

TEST(StoreDouble, RoundsToNearestAndFaultsBeyondTheRange)
{
    // 1 + 2^-53 lies half-way between two doubles: ties go to the even one.
    EXPECT_EQ(StoreDouble(1 + std::ldexp(1.0L, -53)), 1.0);
    EXPECT_EQ(StoreDouble(1 + std::ldexp(3.0L, -53)), 1 + std::ldexp(1.0, -51));
    EXPECT_EQ(StoreDouble(1e-400L), 0.0); // underflow passes silently
    EXPECT_EQ(FaultOf([] { StoreDouble(1e400L); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(-1e400L); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(HUGE_VALL); }), kOverflowMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(NAN); }), kInvalidOpMessage);
    EXPECT_EQ(FaultOf([] { StoreDouble(DBL_MAX); }), "");
}

TEST(DivideAndSquareRoot, FaultAsTheFloatingPointUnitWould)
{
    EXPECT_EQ(Divide(1, 3), 1.0L / 3);
    EXPECT_EQ(FaultOf([] { Divide(1, 0); }), kZeroDivideMessage);
    EXPECT_EQ(FaultOf([] { Divide(-1, -0.0L); }), kZeroDivideMessage);
    EXPECT_EQ(FaultOf([] { Divide(0, 0); }), kInvalidOpMessage);
    EXPECT_EQ(FaultOf([] { Divide(LDBL_MAX, 0.5L); }), kOverflowMessage);
    EXPECT_EQ(SquareRoot(0), 0);
    EXPECT_EQ(SquareRoot(2.25L), 1.5L);
    EXPECT_EQ(FaultOf([] { SquareRoot(-1e-30L); }), kInvalidOpMessage);
}

} // namespace
