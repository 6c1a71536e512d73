// Any bytes are read as a net file without a crash or a hang; whenever they give a net, the
// text NetText writes for it reads back as the same net, bit for bit, and says the same again.
#include "Formats/NetFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TNetReading reading = ParseNet(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reading.Net.has_value() == !reading.Problem.empty()) std::abort();
    if (!reading.Net) return 0;
    const std::string text = NetText(*reading.Net);
    const TNetReading again = ParseNet(text);
    if (!again.Net || !(*again.Net == *reading.Net) || NetText(*again.Net) != text) std::abort();
    return 0;
}
