// Any text converts to a number without a report, and a text without a
// digit converts to 0.
#include "platform/convert.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Extended value = StrToReal(text);
    if (std::isnan(value)) std::abort();
    if (text.find_first_of("0123456789") == std::string::npos && value != 0) std::abort();
    return 0;
}
