#include "SeamTable.h"

#include "Seam.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Appends printf-formatted text to out.
void Append(std::string& out, const char* format, ...)
{
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    out.append(text.data(), text.size() - 1);
}

} // namespace

std::string SeamTable(const TNet&)
{
    InitFPU();
    const auto differences = SeamDifferences(JoinedNets());
    const char* names[] = {"position", "1st derivative in u", "2nd derivative in u", "3rd derivative in u"};
    std::string out = "Patch 1 at u = 1 against patch 2 at u = 0, v at the 21 grid values of the shared boundary\n\n";
    Append(out, "%-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", "at v");
    int continuity = -1;
    for (int k = 0; k < 4; ++k) {
        const TSeamDifference& d = differences[k];
        Append(out, "%-22s %-22s %-22s ", names[k], RealToSignificant(d.LargestLength, 17).c_str(),
               RealToSignificant(d.Largest, 17).c_str());
        if (d.Largest == 0) out += "-\n";
        else Append(out, "%.17g\n", d.AtV);
        if (continuity == k - 1 && differences[k].Largest == 0) continuity = k;
    }
    if (continuity < 0) out += "\nThe patches do not meet.\n";
    else if (continuity < 3) Append(out, "\nThe join is C%d and not C%d.\n", continuity, continuity + 1);
    else out += "\nThe join is C3 or smoother.\n";
    return out;
}

