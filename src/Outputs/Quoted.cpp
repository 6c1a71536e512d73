#include "Outputs/Quoted.h"

#include "platform/utf8.h"

#include <cstdio>

namespace {

// Returns the length of the UTF-8 sequence of a printable character that starts at text[at],
// or 0 when the bytes there are a control character or no UTF-8.
size_t PrintableSequence(const std::string& text, size_t at)
{
    const size_t length = Utf8CharacterLength(text, at);
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (length == 1) return lead >= 0x20 && lead < 0x7F ? 1 : 0;
    const bool c1Control = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0; // U+0080 to U+009F
    return c1Control ? 0 : length;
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
