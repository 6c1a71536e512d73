// The drawing over any inputs: five texts (left, right, bottom bound, horizontal
// and vertical angle) separated by newlines. It either finishes or stops with
// one of the three floating-point faults, and the bitmap never holds a colour
// other than white, blue and red.
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/application.h"
#include "platform/arith.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitInputs(const uint8_t* data, size_t size)
{
    std::vector<std::string> parts(5);
    size_t field = 0;
    for (size_t i = 0; i < size && field < parts.size(); ++i) {
        if (data[i] == '\n') ++field;
        else parts[field] += static_cast<char>(data[i]);
    }
    return parts;
}

bool IsKnownFault(const char* message)
{
    return std::strcmp(message, kInvalidOpMessage) == 0 || std::strcmp(message, kZeroDivideMessage) == 0 ||
           std::strcmp(message, kOverflowMessage) == 0;
}

// Reads every pixel within the rows; instrumenting the reads only slows the fuzzer.
__attribute__((no_sanitize("address"))) bool OnlyPictureColours(const TBitmap& bitmap)
{
    for (int r = 0; r < bitmap.Height(); ++r)
        for (int c = 0; c < bitmap.Width(); ++c) {
            const uint8_t* p = bitmap.ScanLine(r) + 3 * c;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            const bool blue = p[0] == 200 && p[1] == 0 && p[2] == 0;
            const bool red = p[0] == 0 && p[1] == 0 && p[2] == 200;
            if (!white && !blue && !red) return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TApplication* app = [] {
        InitFPU();
        auto* a = new TApplication;
        a->CreateForm(Control_Panel);
        return a;
    }();
    (void)app;
    const std::vector<std::string> inputs = SplitInputs(data, size);
    TEdit* controls[] = {Control_Panel->EditX1, Control_Panel->EditX2, Control_Panel->EditY1,
                         Control_Panel->SpinEditAlfa, Control_Panel->SpinEditBeta};
    for (size_t i = 0; i < inputs.size(); ++i) controls[i]->SetTextQuietly(inputs[i]);
    try {
        DrawConnection();
    } catch (const EMathError& e) {
        if (!IsKnownFault(e.what())) std::abort();
        InitFPU();
    }
    if (!OnlyPictureColours(Draw3D->Image->Bitmap())) std::abort();
    return 0;
}
