// UTF-8 as the program takes it from files and file names.
#pragma once

#include <cstddef>
#include <string_view>

// Returns the length in bytes of the well-formed UTF-8 character that starts at byte i of s, or
// 0 where none does: a stray or missing continuation byte, an overlong form, a surrogate,
// something beyond U+10FFFF, or a character cut short by the end.
size_t Utf8CharacterLength(std::string_view s, size_t i);

// Returns whether the whole of s is well-formed UTF-8.
bool IsUtf8(std::string_view s);

// Returns the character whose well-formed UTF-8 starts at byte i of s (Utf8CharacterLength is
// not 0 there), U+FFFD where none does.
char32_t Utf8Character(std::string_view s, size_t i);
