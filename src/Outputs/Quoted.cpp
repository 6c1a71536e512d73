#include "Outputs/Quoted.h"

#include <cstdio>

namespace {

// Returns the length of the UTF-8 sequence of a printable character that starts at text[at],
// or 0 when the bytes there are a control character or no UTF-8.
size_t PrintableSequence(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    if (length == 0) return 0;
    const unsigned second = byte(at + 1);
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool surrogate = lead == 0xED && second >= 0xA0;
    const bool beyondUnicode = lead == 0xF4 && second >= 0x90;
    const bool c1Control = lead == 0xC2 && second < 0xA0; // U+0080 to U+009F
    return overlong || surrogate || beyondUnicode || c1Control ? 0 : length;
}

// Returns the escape that shows the byte.
std::string Escape(unsigned char byte)
{
    switch (byte) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    return hex;
}

} // namespace

std::string Quoted(const std::string& text)
{
    std::string shown = "'";
    for (size_t at = 0; at < text.size();) {
        const size_t length = PrintableSequence(text, at);
        shown += length ? text.substr(at, length) : Escape(static_cast<unsigned char>(text[at]));
        at += length ? length : 1;
    }
    return shown + "'";
}
