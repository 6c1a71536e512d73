// The conversions against the C library's own: strtold in the C locale, which
// rounds correctly to nearest even, and the exact digits of printf.
#include "../extended_terms.h"
#include "number_texts.h"
#include "platform/bignum.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {

// The C library's long double is the x87 real (this test runs on x86 only), whatever Extended is.
Extended FromHost(long double x) { return ExtendedFromImage(ImageOfX87(x)); }
long double ToHost(Extended x) { return X87FromImage(ImageOf(x)); }

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Returns the C library's reading of text, as 80 bits in hexadecimal.
std::string GlibcBits(const std::string& text)
{
    return ExtendedBits(FromHost(strtold_l(text.c_str(), nullptr, CLocale())));
}

// Returns x's binary exponent E in x = significand * 2^E.
int BinaryExponent(Extended x)
{
    return std::max(ImageOf(x).biasedExponent, 1) - 16383 - 63;
}

// Returns value with `decimals` decimals, halves away from zero, from printf's exact digits.
std::string GlibcText(Extended value, int width, int decimals)
{
    const int exact = std::max(decimals + 1, -BinaryExponent(value));
    std::vector<char> buffer(static_cast<size_t>(exact) + 6000);
    const locale_t previous = uselocale(CLocale());
    snprintf(buffer.data(), buffer.size(), "%.*Lf", exact, ToHost(SignBit(value) ? -value : value));
    uselocale(previous);
    const std::string digits(buffer.data());
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
    if (digits[point + 1 + decimals] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    std::string out = kept.substr(0, kept.size() - decimals);
    if (decimals > 0) out += "." + kept.substr(kept.size() - decimals);
    if (SignBit(value) && kept.find_first_not_of('0') != std::string::npos) out = "-" + out;
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

TEST(TextToRealAgainstGlibc, RandomTextsOfEverySize)
{
    TSweepRandom random(20261215);
    int failures = 0;
    for (int i = 0; i < 150000 && failures < 10; ++i) {
        const std::string text = RandomNumberText(random);
        const std::string bits = ExtendedBits(StrToReal(text));
        if (bits != GlibcBits(text)) {
            ADD_FAILURE() << '"' << text << "\" gives " << bits << ", the C library " << GlibcBits(text);
            ++failures;
        }
    }
}

TEST(TextToRealAgainstGlibc, EdgesOfTheRange)
{
    const std::string longOnes(5000, '1');
    const std::string zeros(5000, '0');
    const char* const cases[] = {
        "1.18973149535723176502e+4932", // the largest finite value
        "1.18973149535723176505e+4932", "1.18973149535723176508e+4932", "1.2e4932", "1e4933", "-1e4933",
        "3.64519953188247460253e-4951", // the smallest subnormal
        "1.82259976594123730126e-4951", "1.8225997659412373013e-4951", "1.8e-4951", "1e-4951", "1e-4952",
        "3.36210314311209350626e-4932", // the smallest normal value
        "3.3621031431120935062e-4932", "3.3621031431120935063e-4932", "-0", "-0.0e5", "0e999999999999999999999",
        "1e999999999999999999999", "1e-999999999999999999999", "-1e-999999999999999999999", "4.", ".5",
        "18446744073709551615", "18446744073709551616", "18446744073709551617", "36893488147419103231",
        "36893488147419103233", "9223372036854775807.5", "9223372036854775808.5", "0.1", "1e-1", "2.5E-1",
        "1e22", "1e23", "1e27", "1e28", "123456789012345678901234567890",
    };
    for (const char* text : cases) EXPECT_EQ(ExtendedBits(StrToReal(text)), GlibcBits(text)) << text;
    const std::string longTexts[] = {"0." + zeros + longOnes, longOnes + "e-5000", longOnes + "." + longOnes,
                                     "1" + zeros + "e-5000", "1" + zeros + "1e-10000", "0." + zeros + "1e5000"};
    for (const std::string& text : longTexts)
        EXPECT_EQ(ExtendedBits(StrToReal(text)), GlibcBits(text)) << text.substr(0, 40) << "... " << text.size();
}

// Returns the exact decimal text of (2 m + 1) * 2^(e - 1): the point half-way
// between m * 2^e and the next extended real.
std::string HalfwayText(uint64_t m, int e)
{
    TBigNum h(m);
    h.ShiftLeft(1).MulAdd(1, 1);
    if (e >= 1) return h.ShiftLeft(e - 1).Decimal();
    // (2m + 1) / 2^k = (2m + 1) * 5^k / 10^k, and 5^k = 10^k / 2^k exactly.
    const int k = 1 - e;
    h.MulPow10(k).ShiftRight(k);
    return h.Decimal() + "e-" + std::to_string(k);
}

// Returns the positive whole number in digits, less one.
std::string OneLess(std::string digits)
{
    size_t i = digits.size();
    while (digits[--i] == '0') digits[i] = '9';
    --digits[i];
    return digits;
}

TEST(TextToRealAgainstGlibc, HalfWayPointsAndTheirNeighbours)
{
    TSweepRandom random(7);
    for (int i = 0; i < 300; ++i) {
        // Every fourth case is subnormal; the others spread over the whole range.
        const int biased = i % 4 == 0 ? 0 : static_cast<int>(i % 8 == 1 ? random.Between(1, 32766) : random.Between(16300, 16500));
        uint64_t m = random.Next();
        if (biased == 0) m >>= 1 + random.Next() % 63;
        else m |= uint64_t{1} << 63;
        if (i % 5 == 0) m |= ~uint64_t{0} << 40; // carries through the whole significand
        const int e = std::max(biased, 1) - 16383 - 63;
        const std::string half = HalfwayText(m, e);
        const size_t mark = half.find('e');
        const std::string digits = half.substr(0, mark), exponent = mark == std::string::npos ? "" : half.substr(mark);
        // Just above and just below: a digit more, or the last digit one less and nines after it.
        const std::string texts[] = {half, digits + (exponent.empty() ? ".000000001" : "000000001") + exponent,
                                     OneLess(digits) + (exponent.empty() ? ".99999999" : "99999999") + exponent,
                                     "-" + half,
                                     // Above by a digit far beyond the last one that can matter.
                                     digits + std::string(12000, '0') + "1" + exponent};
        for (const std::string& text : texts)
            ASSERT_EQ(ExtendedBits(StrToReal(text)), GlibcBits(text)) << text;
    }
}

TEST(RealToTextAgainstGlibc, RandomValuesAndDecimals)
{
    TSweepRandom random(42);
    int failures = 0;
    for (int i = 0; i < 40000 && failures < 10; ++i) {
        Extended value;
        const uint64_t kind = random.Next() % 4;
        if (kind == 0) value = ExtendedFromParts(random.Next() % 2, random.Next() | uint64_t{1} << 63, static_cast<int>(random.Between(16383 - 70, 16383 + 70)));
        else if (kind == 1) value = static_cast<double>(ExtendedFromParts(random.Next() % 2, random.Next() | uint64_t{1} << 63, static_cast<int>(random.Between(16383 - 1074, 16383 + 1023))));
        else if (kind == 2) value = Extended(random.Between(-100000, 100000)) / (int64_t{1} << random.Between(0, 12)); // exact halves
        else value = static_cast<double>(Extended(random.Between(-999999, 999999)) / 1000);
        const int decimals = static_cast<int>(random.Between(0, 8));
        const int width = static_cast<int>(random.Between(0, 14));
        const std::string got = RealToText(value, width, decimals), expected = GlibcText(value, width, decimals);
        if (got != expected) {
            ADD_FAILURE() << ExtendedBits(value) << " with " << decimals << " decimals: " << got << ", expected " << expected;
            ++failures;
        }
    }
}

TEST(RealToTextAgainstGlibc, ExtremeValues)
{
    const Extended values[] = {ExtendedFromParts(false, ~uint64_t{0}, 32766), ExtendedFromParts(true, 1, 0),
                               ExtendedFromParts(false, uint64_t{1} << 63, 1), 1.7976931348623157e308, -4.9e-324,
                               0.005, 0.015, 0.025, 0.045, StrToReal("1e-3"), -0.0};
    for (Extended value : values)
        for (int decimals : {0, 2, 5})
            EXPECT_EQ(RealToText(value, 4, decimals), GlibcText(value, 4, decimals)) << ExtendedBits(value);
}

// Returns value as printf's "%.*Lg" writes it in the C locale, with `digits` significant digits.
std::string GlibcSignificant(Extended value, int digits)
{
    char buffer[128];
    const locale_t previous = uselocale(CLocale());
    snprintf(buffer, sizeof buffer, "%.*Lg", digits, ToHost(value));
    uselocale(previous);
    return buffer;
}

// The seam table's numbers: fixed or with an exponent, rounded to nearest even, zeros dropped.
TEST(RealToSignificantAgainstGlibc, RandomValuesAndDigits)
{
    TSweepRandom random(7);
    int failures = 0;
    for (int i = 0; i < 20000 && failures < 10; ++i) {
        Extended value;
        const uint64_t kind = random.Next() % 4;
        if (kind == 0) value = ExtendedFromParts(random.Next() % 2, random.Next() | uint64_t{1} << 63, static_cast<int>(random.Between(16383 - 70, 16383 + 70)));
        else if (kind == 1) value = ExtendedFromParts(random.Next() % 2, random.Next() | uint64_t{1} << 63, static_cast<int>(random.Between(16383 - 1100, 16383 + 1100)));
        else if (kind == 2) value = Extended(random.Between(-100000, 100000)) / (int64_t{1} << random.Between(0, 12)); // exact halves
        else value = static_cast<double>(Extended(random.Between(-999999, 999999)) / 1000);
        const int digits = static_cast<int>(random.Between(0, 21));
        const std::string got = RealToSignificant(value, digits), expected = GlibcSignificant(value, digits);
        if (got != expected) {
            ADD_FAILURE() << ExtendedBits(value) << " to " << digits << " digits: " << got << ", expected " << expected;
            ++failures;
        }
    }
}

// Where the layout changes (exponents -5 and the number of digits) and where rounding carries into it.
TEST(RealToSignificantAgainstGlibc, LayoutEdgesAndSpecialValues)
{
    const Extended values[] = {ExtendedFromParts(false, ~uint64_t{0}, 32766), ExtendedFromParts(true, 1, 0),
                               ExtendedFromParts(false, uint64_t{1} << 63, 1), 1.7976931348623157e308, -4.9e-324,
                               0.0001, 0.00009999995, 0.000099999, 99999.5, 999999.5, 123456.5, 1e17, 1e16,
                               99999999999999999.0, 0.5, 1.5, 2.5, -0.0, 0.0, 1.0 / 3, -2.0 / 3, 100, 1e-5,
                               __builtin_inf(), -__builtin_inf()};
    for (Extended value : values)
        for (int digits : {1, 2, 5, 6, 17, 18, 21})
            EXPECT_EQ(RealToSignificant(value, digits), GlibcSignificant(value, digits))
                << ExtendedBits(value) << " to " << digits << " digits";
}

} // namespace
