#include "Seam/SeamTable.h"

#include "Seam/Seam.h"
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

// The words of a family in the table: the parameter across its seams and the one along them.
struct TFamilyWords {
    const char *Across, *Along, *Title, *Neighbour;
};

// Returns the words of family.
TFamilyWords WordsOf(TSeamFamily family)
{
    if (family == TSeamFamily::Rows) return {"u", "v", "Between rows of patches", "(i + 1, j)"};
    return {"v", "u", "Between columns of patches", "(i, j + 1)"};
}

// Returns the heading of family's block; pair: whether the net's only seam is the family's.
std::string Heading(const TNet& net, TSeamFamily family, bool pair)
{
    const TFamilyWords w = WordsOf(family);
    std::string out;
    if (pair) {
        Append(out, "Patch 1 at %s = 1 against patch 2 at %s = 0, %s at the 21 grid values of the shared boundary\n\n",
               w.Across, w.Across, w.Along);
        return out;
    }
    Append(out, "%s: patch (i, j) at %s = 1 against patch %s at %s = 0, %s at the 21 grid values\n", w.Title,
           w.Across, w.Neighbour, w.Across, w.Along);
    Append(out, "of each of the %d shared boundaries; patch (i, j) takes rows i..i+3 and columns j..j+3 of the net\n\n",
           SeamCount(net, family));
    return out;
}

// Returns the text naming the two patches of seam.
std::string SeamName(TSeamFamily family, TSeamPlace seam)
{
    const TSeamPlace next = SecondPatch(family, seam);
    std::string out;
    Append(out, "(%d, %d) and (%d, %d)", seam.Row, seam.Column, next.Row, next.Column);
    return out;
}

// Appends family's table of differences to out; pair: whether its only seam needs no name.
void AppendRows(std::string& out, TSeamFamily family, const TSeamDifferences& differences, bool pair)
{
    const char* along = WordsOf(family).Along;
    const char* orders[] = {"1st", "2nd", "3rd"};
    std::string at = std::string("at ") + along;
    if (pair) Append(out, "%-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", at.c_str());
    else Append(out, "%-22s %-22s %-22s %-22s %s\n", "quantity", "largest length", "largest difference", at.c_str(), "between patches");
    for (int k = 0; k < 4; ++k) {
        const TSeamDifference& d = differences[k];
        std::string name = "position";
        if (k > 0) Append(name = "", "%s derivative in %s", orders[k - 1], WordsOf(family).Across);
        Append(out, "%-22s %-22s %-22s ", name.c_str(), RealToSignificant(d.LargestLength, 17).c_str(),
               RealToSignificant(d.Largest, 17).c_str());
        std::string where = "-";
        if (d.Largest != 0) Append(where = "", "%.17g", d.At);
        if (pair) out += where + "\n";
        else Append(out, "%-22s %s\n", where.c_str(), d.Largest == 0 ? "-" : SeamName(family, d.Seam).c_str());
    }
}

// Returns the highest order k up to 3 for which the quantities 0..k all have no difference, -1 if the position has.
int Continuity(const TSeamDifferences& differences)
{
    int continuity = -1;
    while (continuity < 3 && differences[static_cast<size_t>(continuity + 1)].Largest == 0) ++continuity;
    return continuity;
}

// Returns the summary line of the order of continuity over all seams.
std::string Summary(int continuity)
{
    std::string out;
    if (continuity < 0) out = "\nThe patches do not meet.\n";
    else if (continuity < 3) Append(out, "\nThe join is C%d and not C%d.\n", continuity, continuity + 1);
    else out = "\nThe join is C3 or smoother.\n";
    return out;
}

// Returns the blocks of the families that have seams, and the summary line over all seams.
std::string Blocks(const TNet& net, int seams)
{
    std::string out;
    int continuity = 3;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns}) {
        if (SeamCount(net, family) == 0) continue;
        const TSeamDifferences differences = FamilyDifferences(net, family);
        if (!out.empty()) out += "\n";
        out += Heading(net, family, seams == 1);
        AppendRows(out, family, differences, seams == 1);
        continuity = std::min(continuity, Continuity(differences));
    }
    return out + Summary(continuity);
}

} // namespace

std::string SeamTable(const TNet& net)
{
    InitFPU();
    const int seams = SeamCount(net, TSeamFamily::Rows) + SeamCount(net, TSeamFamily::Columns);
    std::string out;
    if (seams == 0) {
        Append(out, "The net of %d rows and %d columns makes one patch: it has no seam to measure.\n", net.Rows(),
               net.Columns());
        return out;
    }
    // Nothing here faults for a finite net: the sizes of a drawn point's weights sum to about 1/36,
    // and the derivatives, their differences and squares stay far inside the extended range.
    return Blocks(net, seams);
}
