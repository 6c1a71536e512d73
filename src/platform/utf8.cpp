/*
 * Checks and decodes UTF-8 one character at a time. The rules of a well-formed character stand in
 * one function, from which the other two take their step or their refusal.
 */
#include "utf8.h"

#include <cstdint>

size_t Utf8CharacterLength(std::string_view s, size_t i)
{
    const unsigned char first = static_cast<unsigned char>(s[i]);
    if (first < 0x80) return 1;
    const size_t n = (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : (first & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // The mask keeps the lead byte's payload: for E2 82 AC, n is 3 and the mask 0x0F, giving 2,
    // then 0x82, then 0x20AC.
    uint32_t code = first & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

bool IsUtf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const size_t n = Utf8CharacterLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

char32_t Utf8Character(std::string_view s, size_t i)
{
    const size_t n = Utf8CharacterLength(s, i);
    if (n == 0) return U'\uFFFD';
    const unsigned char first = static_cast<unsigned char>(s[i]);
    // A single byte needs its own case: 0x7F >> 1 would cut 'A' (0x41) down to 1.
    char32_t code = n == 1 ? first : first & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return code;
}
