#include "convert.h"

#include "bignum.h"

#include <algorithm>
#include <optional>
#include <cstring>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the position after the digits that start at i.
size_t SkipDigits(const std::string& s, size_t i)
{
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i;
}

// Returns whether s from `start` on is sign, digits, optional fraction, optional exponent.
bool IsRealSyntax(const std::string& s, size_t start)
{
    size_t i = start;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t end = SkipDigits(s, i);
    bool digits = end > i;
    i = end;
    if (i < s.size() && s[i] == '.') {
        end = SkipDigits(s, i + 1);
        digits = digits || end > i + 1;
        i = end;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        end = SkipDigits(s, i);
        if (end == i) return false;
        i = end;
    }
    return i == s.size();
}

// A decimal number: value = (-1)^negative * digits * 10^exponent, where the
// digits are those of the text from `first` to `last`, skipping the point.
struct TDecimal {
    bool negative = false;
    size_t first = 0, last = 0; // the first and one past the last nonzero digit
    int64_t count = 0;          // their number: 0 for the number 0
    int64_t exponent = 0;
};

// Beyond these magnitudes an exponent only decides between 0 and infinity.
constexpr int64_t kExponentLimit = 1000000000;
// More significant digits than any half-way point between two extended
// reals has: the digits after them only tell whether the rest is zero.
constexpr int64_t kDigitLimit = 12000;

// Returns the exponent written from i on (after "E"), saturated at the limit.
int64_t ParseExponent(const std::string& s, size_t i)
{
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size(); ++i) value = std::min(kExponentLimit, value * 10 + (s[i] - '0'));
    return negative ? -value : value;
}

// Returns the parts of the well-formed number that starts at `start`.
TDecimal ParseDecimal(const std::string& s, size_t start)
{
    TDecimal d;
    size_t i = start;
    if (s[i] == '+' || s[i] == '-') d.negative = s[i++] == '-';
    const size_t end = std::min(s.find_first_of("eE", i), s.size());
    const size_t point = std::min(s.find('.', i), end);
    d.first = s.find_first_of("123456789", i);
    if (d.first >= end) return d;
    d.last = s.find_last_of("123456789", end - 1) + 1;
    d.count = static_cast<int64_t>(d.last - d.first) - (d.first < point && point < d.last ? 1 : 0);
    const int64_t written = end < s.size() ? ParseExponent(s, end + 1) : 0;
    // The digits stand before the point, or after it.
    const int64_t shift = d.last <= point ? static_cast<int64_t>(point - d.last) : -static_cast<int64_t>(d.last - point - 1);
    d.exponent = written + shift;
    return d;
}

// Returns the digits of d as a whole number, and adds to d's exponent what that
// takes: past the limit, the dropped digits (not all zero, as the last one is
// not) are replaced by a single 1, on the same side of every half-way point.
TBigNum DigitsOf(const std::string& s, TDecimal& d)
{
    TBigNum digits;
    int64_t taken = 0;
    for (size_t i = d.first; i < d.last && taken < kDigitLimit; ++i) {
        if (s[i] == '.') continue;
        digits.MulAdd(10, static_cast<uint32_t>(s[i] - '0'));
        ++taken;
    }
    if (taken < d.count) {
        digits.MulAdd(10, 1);
        d.exponent += d.count - taken - 1;
    }
    return digits;
}

// Returns the extended real with that sign, 64-bit significand and biased exponent.
Extended MakeExtended(bool negative, uint64_t significand, int biasedExponent)
{
    return ExtendedFromImage({negative, significand, biasedExponent});
}

constexpr int64_t kMaxScale = ExtendedImage::kBias + 62; // 2^-kMaxScale is the smallest subnormal

// Returns num / den rounded to the nearest extended real, ties to even.
Extended RoundQuotient(bool negative, TBigNum num, TBigNum den)
{
    const TRoundedQuotient q = RoundedQuotient(std::move(num), std::move(den), 64, kMaxScale);
    const uint64_t significand = static_cast<uint64_t>(q.Significand);
    const int64_t scale = q.Scale;
    const int64_t biased = significand >> 63 == 0 ? 0 : 63 - scale + ExtendedImage::kBias;
    if (biased >= ExtendedImage::kSpecialField) // infinity
        return MakeExtended(negative, uint64_t{1} << 63, ExtendedImage::kSpecialField);
    return MakeExtended(negative, significand, static_cast<int>(biased));
}

// Returns the decimal number in s rounded to the nearest extended real, ties to even.
Extended DecimalToExtended(const std::string& s, TDecimal d)
{
    const int64_t magnitude = d.count + d.exponent; // the value lies below 10^magnitude
    if (d.count == 0 || magnitude <= -4951) return MakeExtended(d.negative, 0, 0);
    if (magnitude > 4933) return MakeExtended(d.negative, uint64_t{1} << 63, ExtendedImage::kSpecialField);
    TBigNum num = DigitsOf(s, d);
    TBigNum den(1);
    if (d.exponent >= 0) num.MulPow10(d.exponent);
    else den.MulPow10(-d.exponent);
    return RoundQuotient(d.negative, std::move(num), std::move(den));
}

// Returns the finite x as significand * 2^exponent.
void SplitExtended(Extended x, uint64_t& significand, int& exponent)
{
    const ExtendedImage image = ImageOf(x);
    significand = image.significand;
    // Subnormals have the exponent of the smallest normal number.
    exponent = std::max(image.biasedExponent, 1) - ExtendedImage::kBias - 63;
}

// Returns the digits of |value| * 10^decimals rounded to a whole number, halves away from zero.
std::string ScaledDigits(Extended value, int decimals)
{
    uint64_t significand;
    int exponent;
    SplitExtended(value, significand, exponent);
    TBigNum scaled(significand);
    scaled.MulPow10(decimals);
    if (exponent >= 0) return scaled.ShiftLeft(exponent).Decimal();
    const bool roundUp = scaled.Bit(-exponent - 1);
    scaled.ShiftRight(-exponent);
    if (roundUp) scaled.MulAdd(1, 1);
    return scaled.Decimal();
}

// Returns the exact decimal digits of the finite |value| and the power of ten of the last one.
std::string ExactDigits(Extended value, int& lastPower)
{
    uint64_t significand;
    int exponent;
    SplitExtended(value, significand, exponent);
    TBigNum exact(significand);
    if (exponent >= 0) {
        lastPower = 0;
        return exact.ShiftLeft(exponent).Decimal();
    }
    lastPower = exponent; // significand * 2^e = significand * 5^-e * 10^e
    for (int i = 0; i < -exponent; ++i) exact.MulAdd(5, 0);
    return exact.Decimal();
}

// Returns digits rounded to its first n, ties to even; power grows by one when that carries into a new digit.
std::string RoundDigits(const std::string& digits, size_t n, int& power)
{
    if (digits.size() <= n) return digits + std::string(n - digits.size(), '0');
    std::string kept = digits.substr(0, n);
    const char next = digits[n];
    const bool beyond = digits.find_first_not_of('0', n + 1) != std::string::npos;
    if (next > '5' || (next == '5' && (beyond || (kept.back() - '0') % 2 == 1))) {
        size_t i = n;
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(0, "1");
            kept.pop_back();
            ++power;
        } else {
            ++kept[i - 1];
        }
    }
    return kept;
}

// Returns digits (the first one at 10^power) in %g's layout: fixed, or d.ddde+XX, trailing zeros dropped.
std::string GeneralLayout(std::string digits, int power)
{
    const int n = static_cast<int>(digits.size());
    const bool fixed = power >= -4 && power < n;
    std::string out;
    if (fixed && power >= 0) out = digits.substr(0, power + 1) + "." + digits.substr(power + 1);
    else if (fixed) out = "0." + std::string(-power - 1, '0') + digits;
    else out = digits.substr(0, 1) + "." + digits.substr(1);
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
    if (fixed) return out;
    const int magnitude = power < 0 ? -power : power;
    return out + (power < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

// Returns the whole number in text, as TextToInt reads it, or none.
std::optional<int32_t> ParseInt(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return std::nullopt;
    // Either a sign and decimal digits or "$" and hexadecimal digits.
    bool negative = false;
    int base = 10;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i++] == '-';
    } else if (text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (IsDigit(c)) digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<int32_t>(value);
}

// Returns digits (as long as they are) moved one unit of the last digit up or down; power
// follows a carry into a new first digit or a borrow out of the first one.
std::string StepLastDigit(std::string digits, int direction, int& power)
{
    size_t i = digits.size();
    const char wrap = direction > 0 ? '9' : '0';
    while (i > 0 && digits[i - 1] == wrap) digits[--i] = direction > 0 ? '0' : '9';
    if (i == 0) { // 99 + 1 = 100: one digit more at the front, the last one goes
        digits.insert(0, "1");
        digits.pop_back();
        ++power;
        return digits;
    }
    digits[i - 1] = static_cast<char>(digits[i - 1] + direction);
    if (digits[0] == '0') { // 10 - 1 = 09: the first digit is gone
        digits.erase(0, 1);
        digits.push_back('9');
        --power;
    }
    return digits;
}

// Returns whether text, read as the window edits read it and stored, gives value.
bool ReadsBackAs(const std::string& text, double value)
{
    return static_cast<double>(StrToReal(text)) == value;
}

} // namespace

std::string ShortestRealText(double value)
{
    if (value == 0) return "0";
    const std::string sign = value < 0 ? "-" : "";
    int lastPower;
    const std::string exact = ExactDigits(value, lastPower);
    const int exactPower = lastPower + static_cast<int>(exact.size()) - 1;
    for (size_t n = 1;; ++n) {
        int power = exactPower;
        const std::string nearest = RoundDigits(exact, n, power);
        const std::string text = sign + GeneralLayout(nearest, power);
        if (ReadsBackAs(text, value) || n >= exact.size()) return text;
        // The reading rounds twice (to the extended real, then to the 64-bit one): the next text
        // on the other side of value may read back where the nearest does not.
        const bool roundedUp = power > exactPower || nearest > exact.substr(0, n);
        int otherPower = power;
        const std::string other = StepLastDigit(nearest, roundedUp ? -1 : 1, otherPower);
        const std::string otherText = sign + GeneralLayout(other, otherPower);
        if (ReadsBackAs(otherText, value)) return otherText;
    }
}

std::string RealToSignificant(Extended value, int digits)
{
    const std::string sign = SignBit(value) ? "-" : "";
    if (IsNaN(value)) return sign + "nan";
    if (IsInfinite(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    int lastPower;
    const std::string exact = ExactDigits(value, lastPower);
    int power = lastPower + static_cast<int>(exact.size()) - 1;
    const std::string rounded = RoundDigits(exact, static_cast<size_t>(std::max(digits, 1)), power);
    return sign + GeneralLayout(rounded, power);
}

Extended StrToReal(const std::string& text)
{
    if (!IsRealText(text)) return 0;
    const size_t start = text.find_first_not_of(' ');
    return DecimalToExtended(text, ParseDecimal(text, start));
}

bool IsRealText(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    return start != std::string::npos && IsRealSyntax(text, start);
}

std::string RealToText(Extended value, int width, int decimals)
{
    if (IsNaN(value)) return "NAN";
    if (IsInfinite(value)) return value < 0 ? "-INF" : "INF";
    decimals = std::max(decimals, 0);
    std::string kept = ScaledDigits(value, decimals);
    if (kept.size() <= static_cast<size_t>(decimals)) kept.insert(0, decimals + 1 - kept.size(), '0');
    const size_t intDigits = kept.size() - decimals;
    std::string out = kept.substr(0, intDigits);
    if (decimals > 0) out += "." + kept.substr(intDigits);
    if (SignBit(value) && kept.find_first_not_of('0') != std::string::npos) out = "-" + out;
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

int32_t TextToInt(const std::string& text, int32_t fallback)
{
    return ParseInt(text).value_or(fallback);
}

bool IsIntText(const std::string& text)
{
    return ParseInt(text).has_value();
}
