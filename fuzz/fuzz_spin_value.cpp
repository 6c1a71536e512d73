// Any text gives a whole number; texts that are no number give the fallback,
// and a decimal number written back reads as itself.
#include "platform/convert.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t value = TextToInt(text, 1);
    if (TextToInt(std::to_string(value), 7) != value) std::abort();
    const bool mayHoldNumber = text.find_first_of("0123456789$") != std::string::npos;
    if (!mayHoldNumber && value != 1) std::abort();
    return 0;
}
