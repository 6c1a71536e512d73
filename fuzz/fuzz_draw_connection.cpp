// The drawing over any inputs: five texts (left, right, bottom bound, horizontal
// and vertical angle) separated by newlines. It either finishes or stops with
// one of the three floating-point faults, and the bitmap never holds a colour
// other than white, blue and red.
#include "Interaction/Headless.h"
#include "ControlPanel/Surface.h"
#include "platform/arith.h"
#include "platform/bitmap.h"

#include <cstdlib>
#include <string>

namespace {

// Returns the five texts between the newlines; missing ones are empty.
TPanelInputs SplitInputs(const uint8_t* data, size_t size)
{
    TPanelInputs inputs;
    std::string* fields[] = {&inputs.X1, &inputs.X2, &inputs.Y1, &inputs.Alfa, &inputs.Beta};
    for (std::string* field : fields) field->clear();
    size_t field = 0;
    for (size_t i = 0; i < size && field < 5; ++i) {
        if (data[i] == '\n') ++field;
        else *fields[field] += static_cast<char>(data[i]);
    }
    return inputs;
}

// Returns whether message is "" (no fault) or one of the three floating-point faults.
bool IsDrawingOutcome(const std::string& message)
{
    return message.empty() || message == kInvalidOpMessage || message == kZeroDivideMessage ||
           message == kOverflowMessage;
}

// Returns whether the pixel at p (bytes B, G, R) has the colour c; uninstrumented as its caller.
__attribute__((no_sanitize("address"))) bool HasColour(const uint8_t* p, const TColour& c)
{
    return p[0] == c.B && p[1] == c.G && p[2] == c.R;
}

// Reads every pixel within the rows; instrumenting the reads only slows the fuzzer.
__attribute__((no_sanitize("address"))) bool OnlyPictureColours(const TBitmap& bitmap)
{
    constexpr TColour kWhite{255, 255, 255};
    for (int r = 0; r < bitmap.Height(); ++r)
        for (int c = 0; c < bitmap.Width(); ++c) {
            const uint8_t* p = bitmap.ScanLine(r) + 3 * c;
            if (!HasColour(p, kWhite) && !HasColour(p, kFirstPatchColour) && !HasColour(p, kSecondPatchColour))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static THeadlessProgram program;
    program.SetInputs(SplitInputs(data, size));
    if (!IsDrawingOutcome(program.ClickStart())) std::abort();
    if (!OnlyPictureColours(program.Picture())) std::abort();
    return 0;
}
