// Conversions between texts and numbers.
#include "platform/convert.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

// The extended reals nearest to 0.1, 10^400, 9.995 (just below it) and 9.9951, from their 80-bit images.
const Extended kOneTenth = ExtendedFromImage({false, 0xCCCCCCCCCCCCCCCD, 16379});
// An image holds the sign, the 64-bit significand and the exponent biased by 16383, so the power
// of two here is 17711 - 16383 = 1328. The value has to be given this way because 10^400 is beyond
// the range of a double.
const Extended kTenTo400 = ExtendedFromImage({false, 0xDA763FC8CB9FF9E6, 17711});
const Extended kNear9995 = ExtendedFromImage({false, 0x9FEB851EB851EB85, 16386});
const Extended kNear99951 = ExtendedFromImage({false, 0x9FEBEDFA43FE5C92, 16386});

struct RealCase {
    const char* text;
    Extended expected;
};

class TextToReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(TextToReal, ReadsTheNumberOrGivesZero)
{
    // Both sides are Extended, so "0.1" must give the 80-bit value nearest to 0.1; the double 0.1
    // widened would not pass.
    EXPECT_EQ(StrToReal(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Blanks are accepted before a number but not after it, and the whole text has to be a number: "3
// " and "1e" give 0, not the part that could be read. The result alone cannot tell a malformed
// text from a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToReal,
    ::testing::Values(RealCase{"-3", -3}, RealCase{"3", 3}, RealCase{"+2.5", 2.5}, RealCase{"  -2", -2},
                      RealCase{"0.1", kOneTenth}, RealCase{".5", 0.5}, RealCase{"4.", 4}, RealCase{"1e3", 1000},
                      RealCase{"2.5E-1", 0.25}, RealCase{"1e+2", 100}, RealCase{"1e400", kTenTo400},
                      // Malformed texts give 0.
                      RealCase{"", 0}, RealCase{"   ", 0}, RealCase{"-", 0}, RealCase{".", 0}, RealCase{"abc", 0},
                      RealCase{"1,5", 0}, RealCase{"3 ", 0}, RealCase{"1e", 0}, RealCase{"e5", 0},
                      RealCase{"0x10", 0}, RealCase{"inf", 0}, RealCase{"nan", 0}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, c.text); });

TEST(TextToReal, DecimalPointIsAFullStopWhateverTheLocale)
{
    // setlocale returns null when a locale is not installed, so a second one that also writes a
    // decimal comma is tried. With neither present the checks still run, in the locale already
    // set.
    const char* chosen = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    if (!chosen) chosen = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(StrToReal("2.5"), 2.5);
    EXPECT_EQ(RealToText(2.5, 4, 2), "2.50");
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECT and not ASSERT, so a failure still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

struct TextCase {
    Extended value;
    int width, decimals;
    const char* expected;
};

class RealToTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(RealToTextTable, WritesRoundedDecimalsPaddedOnTheLeft)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(RealToText(c.value, c.width, c.decimals), c.expected) << static_cast<double>(c.value);
}

// Ties go away from zero (0.125 gives 0.13, -1.5 gives -2), judged on the binary value and not on
// the decimal literal. The width is only a minimum: 1234.5 at width 4 still takes all seven
// characters.
INSTANTIATE_TEST_SUITE_P(Cases, RealToTextTable,
                         ::testing::Values(TextCase{4.06, 4, 2, "4.06"}, TextCase{-8.06, 4, 2, "-8.06"},
                                           TextCase{0.5, 4, 2, "0.50"}, TextCase{-2, 4, 2, "-2.00"},
                                           TextCase{0.125, 4, 2, "0.13"}, TextCase{-0.125, 4, 2, "-0.13"},
                                           TextCase{2.675, 4, 2, "2.67"}, // the double lies below 2.675
                                           TextCase{kNear9995, 4, 2, "9.99"}, TextCase{kNear99951, 4, 2, "10.00"},
                                           TextCase{0.375, 4, 2, "0.38"}, TextCase{1234.5, 4, 2, "1234.50"},
                                           TextCase{3, 8, 2, "    3.00"}, TextCase{0, 4, 2, "0.00"},
                                           TextCase{0.5, 1, 0, "1"}, TextCase{-1.5, 1, 0, "-2"}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, static_cast<double>(c.value), "width", c.width, "decimals", c.decimals); });

struct IntTextCase {
    const char* text;
    int32_t expected;
};

class TextToIntTable : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(TextToIntTable, ReadsAWholeNumberOrGivesTheFallback)
{
    // The fallback is 1, a value that no valid text in the table stands for, so a rejected text
    // cannot be mistaken for one that was read.
    EXPECT_EQ(TextToInt(GetParam().text, 1), GetParam().expected) << '"' << GetParam().text << '"';
}

// The texts pin down the grammar: leading blanks are skipped, a sign goes with decimal digits
// only, and $ starts a hexadecimal number without a sign. The range is that of 32 bits, so
// -2147483648 is read while 2147483648 gives the fallback.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntTable,
                         ::testing::Values(IntTextCase{"30", 30}, IntTextCase{"120", 120}, IntTextCase{"  7", 7},
                                           IntTextCase{"-5", -5}, IntTextCase{"+5", 5}, IntTextCase{"0", 0},
                                           IntTextCase{"$1E", 30}, IntTextCase{"$ff", 255},
                                           IntTextCase{"2147483647", 2147483647},
                                           IntTextCase{"-2147483648", INT32_MIN},
                                           // Not a number: the fallback.
                                           IntTextCase{"", 1}, IntTextCase{"abc", 1}, IntTextCase{"-", 1},
                                           IntTextCase{"$", 1}, IntTextCase{"-$1E", 1}, IntTextCase{"+$1E", 1},
                                           IntTextCase{"$-1", 1}, IntTextCase{"3.5", 1}, IntTextCase{"12a", 1},
                                           IntTextCase{"7 ", 1}, IntTextCase{"$1G", 1},
                                           IntTextCase{"2147483648", 1}, IntTextCase{"99999999999999999999", 1}),
    [](const auto& info) { const auto& c = info.param; return RowName(info.index, c.text); });

} // namespace

namespace {

// The shortest texts that read back exactly: the panel's own reading rounds twice (decimal to
// extended, extended to 64 bits), so the answer is not always printf's shortest round trip.
struct ShortestCase {
    double value;
    const char* text;
};

TEST(ShortestRealText, WritesTheFewestDigitsThatReadBackExactly)
{
    // Negative zero is written without its sign, which still passes the reading check because 0.0
    // == -0.0. The smallest subnormal needs just one digit, as its neighbours 0 and about 1e-323
    // are far away in relative terms.
    const std::vector<ShortestCase> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {3, "3"},
        {-3, "-3"},
        {0.1, "0.1"},
        {-2.4, "-2.4"},
        {1.0 / 3, "0.3333333333333333"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "1e-05"},
        {123456, "123456"},
        {1e16, "1e+16"},
        {1.2345678901234568e20, "1.2345678901234568e+20"},
        {4.9406564584124654e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {-6.103515625e-05, "-6.103515625e-05"},
        {9.5, "9.5"},
        {0.001, "0.001"},
        {0.0001, "0.0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestRealText(c.value), c.text) << c.value;
        EXPECT_EQ(static_cast<double>(StrToReal(ShortestRealText(c.value))), c.value) << c.value;
    }
}

// Returns the number of significant digits in a text of RealToSignificant's layout.
int SignificantDigits(const std::string& text)
{
    const std::string mantissa = text.substr(0, text.find('e'));
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    // Zeros in front only place the decimal point: 0.001 collects the digits 0001 and counts as 1.
    digits.erase(0, digits.find_first_not_of('0'));
    return static_cast<int>(digits.size());
}

// Many values of the kinds zooming writes (thirds, fifths, sums that round), each checked
// against the definition: it reads back; one digit fewer nearest does not; where the nearest
// text of its length reads back, it is that one.
TEST(ShortestRealText, AgreesWithTheDefinitionOnManyValues)
{
    std::vector<double> values;
    double x = -3;
    for (int i = 0; i < 400; ++i) {
        values.push_back(x);
        // The first steps give -3, -2.4 and about -1.9063. The sum is formed in Extended and
        // rounded to a double once, which yields values with long decimal expansions.
        x = static_cast<double>(Extended{x} / 1.25 + 0.0137 * i);
    }
    // Odd i gives 1 / i; even i gives a small negative number such as -5e-8 for i = 2, which
    // brings in signs and exponents.
    for (int i = 1; i < 200; ++i) values.push_back(static_cast<double>(Extended{1} / i) * (i % 2 ? 1 : -1e-7));
    for (double v : values) {
        const std::string text = ShortestRealText(v);
        ASSERT_EQ(static_cast<double>(StrToReal(text)), v) << text;
        const int n = SignificantDigits(text);
        // A text of one digit has no shorter rival, so the check for one digit fewer starts at
        // two.
        if (n > 1) {
            EXPECT_NE(static_cast<double>(StrToReal(RealToSignificant(v, n - 1))), v) << text;
        }
        const std::string nearest = RealToSignificant(v, n);
        // Since reading rounds twice, the nearest text with n digits may miss v although another
        // with n digits hits it. Only when the nearest one does read back must it be the answer.
        if (static_cast<double>(StrToReal(nearest)) == v) {
            EXPECT_EQ(text, nearest);
        }
    }
}

} // namespace
