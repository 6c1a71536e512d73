// Decimal texts and the 64-bit reals they denote, each rounded once and exactly, the same on
// every platform: no C library, no locale, no extended real in between.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Where a decimal number's text ends, as DecimalNumberEnd finds it.
struct TDecimalScan {
    size_t End = 0;                     // one past the number; 0 when no number starts
    bool ExponentDigitsMissing = false; // an "e" or "E" without digits: End is where they belong
};

// Returns where the decimal number at the start of text ends: an optional sign, digits with an
// optional "." and fraction (a digit on at least one side of the point), an optional exponent
// ("e" or "E", an optional sign, digits).
TDecimalScan ScanDecimal(std::string_view text);

// Returns the 64-bit real nearest to the whole decimal number text (of ScanDecimal's form), ties
// to even, a negative zero for a negative number that rounds to zero; none beyond the range
// of the 64-bit reals (what would round to an infinity).
std::optional<double> DecimalToDouble(std::string_view text);

// Returns the shortest text that DecimalToDouble reads back as exactly the finite value, of
// several as short the nearest (ties: the even last digit): "-300", "0.1", "1.5e-7", "1e21", and
// "-0" for a negative zero. Fixed for 1e-6 <= |value| < 1e21, else with an exponent.
std::string ShortestDoubleText(double value);
