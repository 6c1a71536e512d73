// Decimal texts to 64-bit reals and back: one correct rounding, checked against values known
// independently (exact binary fractions written out digit by digit here, published bit patterns
// and, where the C library is glibc, its correctly rounded strtod and printf).
#include "platform/double_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#ifdef __GLIBC__
#include <cstdio>
#include <cstdlib>
#endif

namespace {

uint64_t BitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Returns 5^n in decimal, by schoolbook multiplication of a digit string.
std::string PowerOfFive(int n)
{
    std::string digits = "1"; // lowest digit first
    for (int k = 0; k < n; ++k) {
        int carry = 0;
        for (char& d : digits) {
            const int product = (d - '0') * 5 + carry;
            d = static_cast<char>('0' + product % 10);
            carry = product / 10;
        }
        for (; carry > 0; carry /= 10) digits.push_back(static_cast<char>('0' + carry % 10));
    }
    return std::string(digits.rbegin(), digits.rend());
}

// Returns the exact decimal text of m * 2^-n (m small), as "digits e-n".
std::string TimesPowerOfHalf(int m, int n)
{
    std::string five = PowerOfFive(n); // m * 2^-n = m * 5^n * 10^-n
    std::string product;
    int carry = 0;
    for (size_t i = five.size(); i-- > 0;) {
        const int value = (five[i] - '0') * m + carry;
        product.insert(product.begin(), static_cast<char>('0' + value % 10));
        carry = value / 10;
    }
    if (carry > 0) product.insert(0, std::to_string(carry));
    return product + "e-" + std::to_string(n);
}

// Returns the exact text "digits e-n" with a last digit 1 more: a little larger, by 10^-(n+1) of the unit.
std::string JustAbove(const std::string& exact)
{
    const size_t e = exact.find('e');
    return exact.substr(0, e) + "1e-" + std::to_string(std::stoi(exact.substr(e + 2)) + 1);
}

struct ReadCase {
    const char* name;
    std::string text;
    std::optional<uint64_t> bits; // none: out of range
};

class DecimalTexts : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DecimalTexts, ReadAsTheNearestRealTiesToEven)
{
    const ReadCase& c = GetParam();
    ASSERT_EQ(ScanDecimal(c.text).End, c.text.size()) << c.text;
    const std::optional<double> value = DecimalToDouble(c.text);
    ASSERT_EQ(value.has_value(), c.bits.has_value());
    if (value) {
        EXPECT_EQ(BitsOf(*value), *c.bits) << std::hex << BitsOf(*value);
    }
}

const std::string kZeros800(800, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalTexts,
    ::testing::Values(
        // 2^53 + 1 and 2^53 + 3 lie halfway between neighbours 2 apart: the even one wins.
        ReadCase{"HalfwayAbove2To53GoesDown", "9007199254740993", 0x4340000000000000},
        ReadCase{"HalfwayAbove2To53Plus2GoesUp", "9007199254740995", 0x4340000000000002},
        ReadCase{"HalfwayWith800ZerosStaysATie", "9007199254740993." + kZeros800, 0x4340000000000000},
        ReadCase{"A1After800ZerosBreaksTheTie", "9007199254740993." + kZeros800 + "1", 0x4340000000000001},
        ReadCase{"ZerosBeforeTheDigitsCountNot", "0000009007199254740993." + kZeros800 + "1", 0x4340000000000001},
        ReadCase{"OneTenth", "0.1", 0x3FB999999999999A},
        ReadCase{"TenToThe23", "1e23", 0x44B52D02C7E14AF6},
        ReadCase{"TwoToThe1023", "8.98846567431158e307", 0x7FE0000000000000},
        ReadCase{"LargestSubnormal", "2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},
        ReadCase{"SmallestNormal", "2.2250738585072012e-308", 0x0010000000000000},
        ReadCase{"Largest", "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
        ReadCase{"JustBelowHalfwayToOverflow", "1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF},
        ReadCase{"BeyondHalfwayToOverflow", "1.7976931348623159e308", std::nullopt},
        ReadCase{"TenToThe400", "1e400", std::nullopt},
        ReadCase{"NegativeTenToThe400", "-1e400", std::nullopt},
        ReadCase{"SmallestSubnormal", "4.9406564584124654e-324", 0x0000000000000001},
        ReadCase{"ExactlyHalfTheSmallestSubnormalIsZero", TimesPowerOfHalf(1, 1075), 0},
        ReadCase{"JustAboveHalfTheSmallestSubnormal", JustAbove(TimesPowerOfHalf(1, 1075)), 0x0000000000000001},
        ReadCase{"ThreeHalvesOfTheSmallestGoesToTwo", TimesPowerOfHalf(3, 1075), 0x0000000000000002},
        ReadCase{"FiveHalvesOfTheSmallestGoesToTwo", TimesPowerOfHalf(5, 1075), 0x0000000000000002},
        ReadCase{"ExactSmallestSubnormal", TimesPowerOfHalf(1, 1074), 0x0000000000000001},
        ReadCase{"BelowHalfTheSmallest", "2.4703282292062327e-324", 0},
        ReadCase{"AboveHalfTheSmallest", "2.4703282292062328e-324", 0x0000000000000001},
        ReadCase{"TenToTheMinus400IsZero", "1e-400", 0},
        ReadCase{"NegativeUnderflowIsNegativeZero", "-1e-400", 0x8000000000000000},
        ReadCase{"NegativeZero", "-0", 0x8000000000000000},
        ReadCase{"ZeroWithAHugeExponent", "0e99999999999999999999", 0},
        ReadCase{"HugeNegativeExponent", "1e-99999999999999999999", 0},
        ReadCase{"DigitsAndExponentTogether", "0.000001e314", 0x7FE1CCF385EBC8A0},
        ReadCase{"PointWithoutFraction", "5.", 0x4014000000000000},
        ReadCase{"FractionWithoutWhole", "-.5", 0xBFE0000000000000},
        ReadCase{"SignedExponent", "+1E+2", 0x4059000000000000},
        ReadCase{"Negative300", "-300", 0xC072C00000000000}),
    [](const auto& info) { return std::string(info.param.name); });

// The value halfway between the largest real and 2^1024 overflows: ties go to the even
// significand, which is that of 2^1024.
TEST(DecimalTexts, HalfwayToTwoTo1024IsOutOfRangeAndJustBelowIsNot)
{
    // (2^53 - 1/2) * 2^971 = (2^54 - 1) * 2^970, its digits by repeated doubling of a digit string.
    std::string n = "18014398509481983"; // 2^54 - 1
    for (int k = 0; k < 970; ++k) {
        int carry = 0;
        for (size_t i = n.size(); i-- > 0;) {
            const int value = (n[i] - '0') * 2 + carry;
            n[i] = static_cast<char>('0' + value % 10);
            carry = value / 10;
        }
        if (carry) n.insert(n.begin(), '1');
    }
    EXPECT_FALSE(DecimalToDouble(n).has_value());
    ASSERT_NE(n.back(), '0'); // 2^970 times an odd number ends in 2, 4, 6 or 8: no borrow below
    std::string below = n;
    below.back() = static_cast<char>(below.back() - 1);
    EXPECT_EQ(BitsOf(*DecimalToDouble(below)), 0x7FEFFFFFFFFFFFFFu);
}

struct ShortCase {
    double value;
    const char* text;
};

class ShortestTexts : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortestTexts, AreTheFewestDigitsInTheirLayout)
{
    EXPECT_EQ(ShortestDoubleText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortestTexts,
                         ::testing::Values(ShortCase{0.0, "0"}, ShortCase{-0.0, "-0"}, ShortCase{-300, "-300"},
                                           ShortCase{0.1, "0.1"}, ShortCase{0.3, "0.3"}, ShortCase{1.0 / 3, "0.3333333333333333"},
                                           ShortCase{2.0 / 3, "0.6666666666666666"}, ShortCase{123.456, "123.456"},
                                           ShortCase{1e23, "1e23"}, ShortCase{1e21, "1e21"},
                                           ShortCase{1e20, "100000000000000000000"}, ShortCase{9007199254740992.0, "9007199254740992"},
                                           ShortCase{1e-6, "0.000001"}, ShortCase{1.5e-7, "1.5e-7"},
                                           ShortCase{DBL_MAX, "1.7976931348623157e308"}, ShortCase{-DBL_MIN, "-2.2250738585072014e-308"},
                                           ShortCase{4.9406564584124654e-324, "5e-324"}, ShortCase{-195.5, "-195.5"}));

// Returns whether the text reads back as exactly value.
bool RoundTrips(double value)
{
    const std::optional<double> back = DecimalToDouble(ShortestDoubleText(value));
    return back && BitsOf(*back) == BitsOf(value);
}

TEST(ShortestTexts, ReadBackBitForBit)
{
    std::mt19937_64 random(20270102);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        uint64_t bits = random();
        if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFF; // a subnormal
        if ((bits >> 52 & 0x7FF) == 0x7FF) continue; // no infinity or NaN
        if (!RoundTrips(FromBits(bits))) ++failures, ADD_FAILURE() << std::hex << bits;
    }
    for (int e = -1074; e <= 1023 && failures < 5; ++e)
        for (double v : {std::ldexp(1.0, e), std::nextafter(std::ldexp(1.0, e), 0.0), std::nextafter(std::ldexp(1.0, e), HUGE_VAL)})
            if (std::isfinite(v) && !RoundTrips(v)) ++failures, ADD_FAILURE() << v;
}

#ifdef __GLIBC__
// glibc's strtod and printf convert exactly, so they give an independent answer on Linux.
TEST(DecimalTexts, AgreeWithGlibcOnRandomTexts)
{
    std::mt19937_64 random(4321);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 5; ++i) {
        const int length = i % 50 == 0 ? 760 + static_cast<int>(random() % 60) : 1 + static_cast<int>(random() % 25);
        std::string text = random() % 2 ? "-" : "";
        for (int k = 0; k < length; ++k) text += static_cast<char>('0' + random() % 10);
        if (random() % 2) text.insert(text.size() - random() % (text.size() - (text[0] == '-')), ".");
        text += "e" + std::to_string(static_cast<int>(random() % 700) - 360);
        const std::optional<double> mine = DecimalToDouble(text);
        const double theirs = std::strtod(text.c_str(), nullptr);
        const bool agree = std::isinf(theirs) ? !mine : mine && BitsOf(*mine) == BitsOf(theirs);
        if (!agree) ++failures, ADD_FAILURE() << text;
    }
}

// Returns the fewest significant digits with which printf's "%.*e" text reads back as value.
int GlibcShortestDigits(double value)
{
    char text[64];
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value) return digits;
    }
}

// Returns the number of significant digits of a text of ShortestDoubleText.
int SignificantDigits(std::string text)
{
    text = text.substr(0, text.find('e'));
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    digits.erase(digits.find_last_not_of('0') + 1);
    return static_cast<int>(digits.size());
}

TEST(ShortestTexts, HaveAsFewDigitsAsGlibcNeeds)
{
    std::mt19937_64 random(36);
    int failures = 0;
    for (int i = 0; i < 5000 && failures < 5; ++i) {
        const uint64_t bits = random() & (i % 3 == 0 ? 0x000FFFFFFFFFFFFF : 0x7FFFFFFFFFFFFFFF);
        const double value = FromBits(bits);
        if (!std::isfinite(value) || value == 0) continue;
        if (SignificantDigits(ShortestDoubleText(value)) != GlibcShortestDigits(value))
            ++failures, ADD_FAILURE() << ShortestDoubleText(value);
    }
}
#endif

} // namespace
