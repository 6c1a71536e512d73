#include "convert.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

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

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

} // namespace

Extended StrToReal(const std::string& text)
{
    size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos || !IsRealSyntax(text, start)) return 0;
    return strtold_l(text.c_str() + start, nullptr, CLocale());
}

std::string RealToText(Extended value, int width, int decimals)
{
    // Print the exact binary value with more digits than needed, then round
    // on the first dropped digit: 5 or more rounds the magnitude up.
    const bool negative = std::signbit(value);
    char buffer[6000];
    const locale_t previous = uselocale(CLocale());
    snprintf(buffer, sizeof buffer, "%.*Lf", decimals + 40, negative ? -value : value);
    uselocale(previous);
    std::string digits(buffer);
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
    if (digits[point + 1 + decimals] >= '5') {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) kept.insert(kept.begin(), '1');
        else ++kept[i - 1];
    }
    const size_t intDigits = kept.size() - decimals;
    std::string out = kept.substr(0, intDigits);
    if (decimals > 0) out += "." + kept.substr(intDigits);
    if (negative && kept.find_first_not_of('0') != std::string::npos) out = "-" + out;
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

int32_t TextToInt(const std::string& text, int32_t fallback)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return fallback;
    // Either a sign and decimal digits or "$" and hexadecimal digits.
    bool negative = false;
    int base = 10;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i++] == '-';
    } else if (text[i] == '$') {
        base = 16;
        ++i;
    }
    if (i == text.size()) return fallback;
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (IsDigit(c)) digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return fallback;
        magnitude = magnitude * base + digit;
        if (magnitude > 2147483648LL) return fallback;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) return fallback;
    return static_cast<int32_t>(value);
}
