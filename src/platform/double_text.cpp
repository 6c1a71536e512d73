#include "double_text.h"

#include "bignum.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the position after the digits that start at i.
size_t SkipDigits(std::string_view s, size_t i)
{
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// A decimal number: (-1)^negative * digits * 10^exponent.
struct TDecimal {
    bool negative = false;
    TBigNum digits;
    int64_t count = 0; // the number of decimal digits of `digits`: 0 for the number 0
    int64_t exponent = 0;
};

// More significant digits than any 64-bit real or half-way point between two of them has (767):
// the digits after these only tell whether the rest is zero.
constexpr int64_t kDigitLimit = 800;
// Beyond this magnitude an exponent only decides between zero and out of range.
constexpr int64_t kExponentLimit = 1000000000;

// Returns the exponent written in s (an optional sign, digits), saturated at the limit.
int64_t ExponentOf(std::string_view s)
{
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size(); ++i) value = std::min(kExponentLimit, value * 10 + (s[i] - '0'));
    return negative ? -value : value;
}

// Returns the digits of the number text, at most kDigitLimit of them and, where digits that
// are not all zero were dropped, a 1 in their stead: on the same side of every half-way point.
TDecimal ParseDecimal(std::string_view text)
{
    TDecimal d;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') d.negative = text[i++] == '-';
    int64_t fraction = 0, dropped = 0;
    bool afterPoint = false, sticky = false;
    for (; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) ++fraction;
        if (d.count == 0 && text[i] == '0') continue;
        if (d.count < kDigitLimit) {
            d.digits.MulAdd(10, static_cast<uint32_t>(text[i] - '0'));
            ++d.count;
        } else {
            ++dropped;
            sticky = sticky || text[i] != '0';
        }
    }
    d.exponent = (i < text.size() ? ExponentOf(text.substr(i + 1)) : 0) - fraction + dropped;
    if (sticky) {
        d.digits.MulAdd(10, 1);
        ++d.count;
        --d.exponent;
    }
    return d;
}

constexpr uint64_t kHidden = uint64_t{1} << 52; // the implicit leading bit of a normal 64-bit real
constexpr int64_t kMaxScale = 1074;             // 2^-1074 is the smallest subnormal

double FromBits(uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t BitsOf(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Returns the 64-bit real significand * 2^-scale (a subnormal when significand < 2^52, where
// scale is kMaxScale), or none when it lies beyond the range.
std::optional<double> Assemble(bool negative, uint64_t significand, int64_t scale)
{
    const uint64_t sign = negative ? uint64_t{1} << 63 : 0;
    if (significand < kHidden) return FromBits(sign | significand);
    const int64_t biased = 1075 - scale;
    if (biased >= 2047) return std::nullopt;
    return FromBits(sign | static_cast<uint64_t>(biased) << 52 | (significand - kHidden));
}

// Returns num / den rounded to the nearest 64-bit real, ties to even; none beyond the range.
std::optional<double> RoundQuotient(bool negative, TBigNum num, TBigNum den)
{
    const TRoundedQuotient q = RoundedQuotient(std::move(num), std::move(den), 53, kMaxScale);
    return Assemble(negative, static_cast<uint64_t>(q.Significand), q.Scale);
}

// Returns the exact decimal digits of the finite, nonzero |bits| without trailing zeros, and
// sets power to the power of ten of the first one.
std::string ExactDigits(uint64_t bits, int& power)
{
    const int field = static_cast<int>(bits >> 52 & 0x7FF);
    const uint64_t significand = (bits & (kHidden - 1)) | (field != 0 ? kHidden : 0);
    const int exponent = std::max(field, 1) - 1075;
    TBigNum exact(significand);
    int last = 0; // the power of ten of the last digit
    if (exponent >= 0) exact.ShiftLeft(exponent);
    for (int i = 0; i < -exponent; ++i) exact.MulAdd(5, 0); // m * 2^e = m * 5^-e * 10^e
    if (exponent < 0) last = exponent;
    std::string digits = exact.Decimal();
    const size_t kept = digits.find_last_not_of('0') + 1;
    last += static_cast<int>(digits.size() - kept);
    digits.resize(kept);
    power = last + static_cast<int>(digits.size()) - 1;
    return digits;
}

// Returns whether digits, the first at 10^power, read back as the positive real of bits.
bool ReadsBackAs(const std::string& digits, int power, uint64_t bits)
{
    const std::string text = digits + "e" + std::to_string(power - static_cast<int>(digits.size()) + 1);
    const std::optional<double> value = DecimalToDouble(text);
    return value && BitsOf(*value) == bits;
}

// Returns digits one unit of the last digit larger, as many digits; power grows on a carry into a new one.
std::string Increment(std::string digits, int& power)
{
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) {
        ++digits[i - 1];
        return digits;
    }
    ++power;
    return "1" + digits.substr(1);
}

// The digits of a text and the power of ten of the first.
struct TDigits {
    std::string digits;
    int power = 0;
};

// Returns whether the rest of exact after n digits makes the larger n-digit neighbour the nearer
// one (at a tie: when the smaller one's last digit is odd).
bool NearerAbove(const std::string& exact, size_t n)
{
    if (exact[n] != '5') return exact[n] > '5';
    if (exact.find_first_not_of('0', n + 1) != std::string::npos) return true;
    return (exact[n - 1] - '0') % 2 == 1;
}

// Returns the n-digit text nearest to exact (first digit at 10^power) that reads back as bits,
// or none when neither n-digit neighbour does.
std::optional<TDigits> ShortestOf(const std::string& exact, size_t n, int power, uint64_t bits)
{
    TDigits below{exact.substr(0, n), power};
    if (n >= exact.size()) return below;
    TDigits above = below;
    above.digits = Increment(above.digits, above.power);
    const bool belowReads = ReadsBackAs(below.digits, below.power, bits);
    const bool aboveReads = ReadsBackAs(above.digits, above.power, bits);
    if (belowReads && aboveReads) return NearerAbove(exact, n) ? above : below;
    if (belowReads || aboveReads) return belowReads ? below : above;
    return std::nullopt;
}

// Returns digits (without trailing zeros), the first at 10^power, fixed for powers -6 to 20,
// else with an exponent.
std::string Layout(const std::string& s, int power)
{
    const int n = static_cast<int>(s.size());
    if (power < -6 || power > 20)
        return s.substr(0, 1) + (n > 1 ? "." + s.substr(1) : "") + "e" + std::to_string(power);
    if (power >= n - 1) return s + std::string(static_cast<size_t>(power - n + 1), '0');
    if (power >= 0) return s.substr(0, static_cast<size_t>(power) + 1) + "." + s.substr(static_cast<size_t>(power) + 1);
    return "0." + std::string(static_cast<size_t>(-power - 1), '0') + s;
}

} // namespace

TDecimalScan ScanDecimal(std::string_view text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t whole = SkipDigits(text, i);
    bool digits = whole > i;
    i = whole;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = SkipDigits(text, i + 1);
        digits = digits || fraction > i + 1;
        if (digits) i = fraction;
    }
    if (!digits) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t end = SkipDigits(text, j);
        if (end == j) return {j, true};
        i = end;
    }
    return {i, false};
}

std::optional<double> DecimalToDouble(std::string_view text)
{
    TDecimal d = ParseDecimal(text);
    const int64_t magnitude = d.count + d.exponent; // 10^(magnitude - 1) <= |value| < 10^magnitude
    if (d.count == 0 || magnitude <= -324) return FromBits(d.negative ? uint64_t{1} << 63 : 0);
    if (magnitude > 310) return std::nullopt;
    TBigNum den(1);
    if (d.exponent >= 0) d.digits.MulPow10(d.exponent);
    else den.MulPow10(-d.exponent);
    return RoundQuotient(d.negative, std::move(d.digits), std::move(den));
}

std::string ShortestDoubleText(double value)
{
    const uint64_t bits = BitsOf(value) & ~(uint64_t{1} << 63);
    const std::string sign = BitsOf(value) >> 63 != 0 ? "-" : "";
    if (bits == 0) return sign + "0";
    int power;
    const std::string exact = ExactDigits(bits, power);
    // An n-digit text that reads back gives one of n + 1 digits that does: the shortest is found by halving.
    size_t low = 1, high = std::min<size_t>(17, exact.size());
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (ShortestOf(exact, middle, power, bits)) high = middle;
        else low = middle + 1;
    }
    TDigits shortest = *ShortestOf(exact, low, power, bits);
    shortest.digits.resize(shortest.digits.find_last_not_of('0') + 1);
    return sign + Layout(shortest.digits, shortest.power);
}
