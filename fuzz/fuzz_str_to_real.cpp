// Any text converts to a number without a report, and a text without a
// digit converts to 0. Where the extended real is the host's long double (the
// x87), every number text gives the bits that the C library's strtold gives in
// the "C" locale, and the texts read as numbers are those that strtold reads
// whole, within the characters of a decimal number.
#include "platform/convert.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

namespace {

#if LDBL_MANT_DIG == 64 && !PATCHJOIN_SOFT_EXTENDED
// Returns the "C" locale, made once.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    return c;
}

// Aborts unless StrToReal and strtold agree on text: the same bits for a number text, and a
// number text exactly where strtold reads the whole text (of the characters a number may have).
void CompareWithStrtold(const std::string& text, Extended value)
{
    char* end = nullptr;
    const long double expected = strtold_l(text.c_str(), &end, CLocale());
    const bool numberCharacters = text.find_first_not_of(" +-.eE0123456789") == std::string::npos;
    const bool readWhole = text.find_first_not_of(' ') != std::string::npos && *end == '\0' &&
                           static_cast<size_t>(end - text.c_str()) == text.size();
    if (IsRealText(text) != (numberCharacters && readWhole)) std::abort();
    if (IsRealText(text) && std::memcmp(&value, &expected, 10) != 0) std::abort();
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Extended value = StrToReal(text);
    if (std::isnan(value)) std::abort();
    if (text.find_first_of("0123456789") == std::string::npos && value != 0) std::abort();
#if LDBL_MANT_DIG == 64 && !PATCHJOIN_SOFT_EXTENDED
    CompareWithStrtold(text, value);
#endif
    return 0;
}
