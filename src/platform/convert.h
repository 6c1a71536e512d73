// Conversions between texts and numbers, independent of the user's locale.
#pragma once

#include "arith.h"

#include <cstdint>
#include <string>

// Returns the number in text: leading blanks, an optional sign, digits with an
// optional "." and fraction, an optional exponent after "E" or "e", nothing
// after. Any text not of that form gives 0. A number beyond the extended
// range gives an infinity, which faults with overflow when it is stored.
Extended StrToReal(const std::string& text);

// Returns whether StrToReal reads a number from text, rather than the 0 of any other text.
bool IsRealText(const std::string& text);

// Returns value with exactly `decimals` decimals, halves rounded away from
// zero, padded on the left with blanks to `width` characters.
std::string RealToText(Extended value, int width, int decimals);

// Returns value as printf's "%.*g" writes it with `digits` significant digits
// (rounded to nearest, ties to even): fixed or with an exponent, trailing zeros dropped.
std::string RealToSignificant(Extended value, int digits);

// Returns the shortest text (fewest significant digits, in RealToSignificant's layout) that
// StrToReal reads back, stored as a 64-bit real, as exactly value; of several such texts with as
// few digits, the one nearest value. A zero of either sign gives "0"; value must be finite.
std::string ShortestRealText(double value);

// Returns the whole number in text (leading blanks, then either an optional
// sign and decimal digits or "$" and hexadecimal digits, inside the 32-bit
// signed range), or fallback when the text is no such number.
int32_t TextToInt(const std::string& text, int32_t fallback);

// Returns whether TextToInt reads a whole number from text, rather than its fallback.
bool IsIntText(const std::string& text);
