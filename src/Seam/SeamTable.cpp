/*
 * Turns the measured figures of a net's seams into the fixed-width text of the seam report. A net
 * with at least one seam is measured first, and its families then go through the table writer,
 * which gives each a heading, a parametric block and a geometric block and closes with a verdict
 * in words. The verdict is worked out from the continuity orders already stored in the figures, so
 * nothing is measured again here. Text is built by appending to a string that each step passes on.
 */
#include "Seam/SeamTable.h"

#include "Seam/Seam.h"
#include "platform/arc_tangent.h"
#include "platform/arith.h"
#include "platform/convert.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Appends printf-formatted text to out.
void Append(std::string& out, const char* format, ...)
{
    // The text is formatted twice, once to learn its length and once to write it. The first pass
    // uses up args, so the second needs its own copy.
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative size reports a formatting error; it is raised to 0, so the buffer still has room
    // for the terminator, which is left off when the text is appended.
    std::string text(static_cast<size_t>(std::max(size, 0)) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    out.append(text.data(), text.size() - 1);
}

// The table's figures have 6 significant digits.
constexpr int kDigits = 6;

// Returns x to 6 significant digits.
std::string Figure(Extended x)
{
    return RealToSignificant(x, kDigits);
}

// Returns the angle of radians in degrees, to 6 significant digits.
std::string DegreesText(Extended radians)
{
    return RealToSignificant(Degrees(StoreDouble(radians)), kDigits);
}

// Returns the heading of family's block; pair: whether the net's only seam is the family's.
std::string Heading(const TFamilyMeasure& family, bool pair)
{
    const char *across = AcrossName(family.Family), *along = AlongName(family.Family);
    std::string out;
    if (pair) {
        Append(out, "Patch 1 at %s = 1 against patch 2 at %s = 0, at the 21 grid values of %s along their boundary\n\n",
               across, across, along);
        return out;
    }
    const bool rows = family.Family == TSeamFamily::Rows;
    Append(out, "%s: patch (i, j) at %s = 1 against patch %s at %s = 0,\n",
           rows ? "Between rows of patches" : "Between columns of patches", across, rows ? "(i + 1, j)" : "(i, j + 1)",
           across);
    Append(out, "at the 21 grid values of %s along each of the %d shared boundaries; patch (i, j) takes rows i..i+3\n"
                "and columns j..j+3 of the net\n\n",
           along, family.Seams);
    return out;
}

// Returns the text naming the two patches of seam, counted from 1.
std::string SeamName(TSeamFamily family, TSeamPlace seam)
{
    // Places are counted from 0 and printed from 1: a seam between rows at (0, 0) reads "(1, 1)
    // and (2, 1)".
    const TSeamPlace next = SecondPatch(family, seam);
    std::string out;
    Append(out, "(%d, %d) and (%d, %d)", seam.Row + 1, seam.Column + 1, next.Row + 1, next.Column + 1);
    return out;
}

// Appends one row of the table: the quantity's name, its size, the figure and its tolerance as
// texts, and where the figure lies unless it counts as zero.
void AppendRow(std::string& out, TSeamFamily family, const std::string& name, const std::string& size,
               const std::string& figure, const std::string& tolerance, const TSeamFigure& f)
{
    // A figure that counts as zero has only rounding as its largest value, so its place would mean
    // nothing and both columns get a dash.
    const std::string at = f.Zero ? "-" : GridText(f.At.Grid);
    const std::string between = f.Zero ? "-" : SeamName(family, f.At.Seam);
    // These widths must stay equal to those of the two header lines, or the columns no longer line
    // up.
    Append(out, "%-24s %-15s %-19s %-15s %-6s %s\n", name.c_str(), size.c_str(), figure.c_str(), tolerance.c_str(),
           at.c_str(), between.c_str());
}

// Appends family's parametric block to out.
void AppendParametric(std::string& out, const TFamilyMeasure& family)
{
    const char* orders[] = {"1st", "2nd", "3rd"};
    Append(out, "%-24s %-15s %-19s %-15s %-6s %s\n", "parametric, C0 to C3", "largest length", "largest difference",
           "counts as 0 to", (std::string("at ") + AlongName(family.Family)).c_str(), "between patches");
    for (int k = 0; k < 4; ++k) {
        const TSeamFigure& f = family.Parametric[static_cast<size_t>(k)];
        std::string name = "position";
        // The orders start at the first derivative, hence k - 1; name is emptied before the text
        // is appended, so k = 2 across u gives "2nd derivative in u".
        if (k > 0) Append(name = "", "%s derivative in %s", orders[k - 1], AcrossName(family.Family));
        AppendRow(out, family.Family, name, Figure(f.LargestLength), Figure(f.Largest), Figure(f.Tolerance), f);
    }
}

// Appends family's geometric block to out, and what it could not measure.
void AppendGeometric(std::string& out, const TFamilyMeasure& family)
{
    const TSeamFigure &gap = family.Geometric[0], &angle = family.Geometric[1], &curvature = family.Geometric[2];
    Append(out, "\n%-24s %-15s %-19s %-15s %-6s %s\n", "geometric, G0 to G2", "largest size", "largest difference",
           "counts as 0 to", (std::string("at ") + AlongName(family.Family)).c_str(), "between patches");
    // The gap and the angle have no size of their own to compare with: the measurement leaves
    // their LargestLength at 0, so a dash is printed.
    AppendRow(out, family.Family, "G0 gap", "-", Figure(gap.Largest), Figure(gap.Tolerance), gap);
    // The tolerance is converted along with the angle, so 1e-7 radians shows as about 5.73e-06
    // degrees.
    AppendRow(out, family.Family, "G1 normals' angle, deg", "-", DegreesText(angle.Largest), DegreesText(angle.Tolerance),
              angle);
    // Zero is decided point by point for the curvature, so this row can name a place although the
    // printed difference is within the printed tolerance: a smaller difference elsewhere may have
    // exceeded its own, tighter one.
    AppendRow(out, family.Family, "G2 curvature across", Figure(curvature.LargestLength), Figure(curvature.Largest),
              Figure(curvature.Tolerance), curvature);
    const int points = family.Seams * 21;
    out += "G1 compares the sides' normals (a side's limit normal where its derivative across vanishes), G2\n"
           "their normal curvatures across the seam, perpendicular to the boundary; a curvature difference\n"
           "counts as 0 to 1e-06 x (the larger of the two + 1 / extent), here given where it is largest.\n";
    if (family.LimitNormals > 0)
        Append(out, "At %d of the %d points a side's first derivative across the seam vanishes: its normal there\n"
                    "is the limit normal, and its curvature across is not measured.\n",
               family.LimitNormals, points);
    if (family.NoNormal > 0)
        Append(out, "At %d of the %d points a side has no normal (its derivatives across and along the seam are\n"
                    "parallel or vanish): neither G1 nor G2 is measured there.\n",
               family.NoNormal, points);
}

// Returns the family of families with the largest angle of a crease (a figure of G1 that is not
// zero), or null.
const TFamilyMeasure* CreaseFamily(const std::vector<TFamilyMeasure>& families)
{
    const TFamilyMeasure* crease = nullptr;
    // The strict comparison keeps the earlier family when two angles are equal. The result points
    // into families and is valid only as long as that vector is.
    for (const TFamilyMeasure& f : families)
        if (!f.Geometric[1].Zero && (!crease || f.Geometric[1].Largest > crease->Geometric[1].Largest)) crease = &f;
    return crease;
}

} // namespace

const char* AcrossName(TSeamFamily family)
{
    return family == TSeamFamily::Rows ? "u" : "v";
}

const char* AlongName(TSeamFamily family)
{
    return family == TSeamFamily::Rows ? "v" : "u";
}

std::string GridText(int n)
{
    if (n <= 0) return "0";
    if (n >= 20) return "1";
    std::string out;
    const int hundredths = 5 * n;
    // Counting in hundredths avoids rounding and lets a trailing zero be dropped: n = 4 gives 20
    // and "0.2", n = 1 gives 5 and "0.05".
    Append(out, hundredths % 10 == 0 ? "0.%d" : "0.%02d", hundredths % 10 == 0 ? hundredths / 10 : hundredths);
    return out;
}

std::string SeamVerdict(const std::vector<TFamilyMeasure>& families)
{
    // The join is only as smooth as its worst family, so both orders start at the highest measured
    // and can only fall. An empty list therefore ends as "C3 or smoother".
    int k = 3, g = 2;
    Extended gap = 0;
    for (const TFamilyMeasure& f : families) {
        k = std::min(k, f.C);
        g = std::min(g, f.G);
        gap = std::max(gap, f.Geometric[0].Largest);
    }
    std::string out;
    if (g < 0) return "not G0: a gap of " + Figure(gap);
    // Derivatives can agree while the normals do not, for instance where the first derivative
    // across vanishes on both sides and the limit normals differ. With g at 0 some family has a
    // nonzero angle, so CreaseFamily finds one and the dereference holds.
    if (k >= 1 && g == 0) {
        const TFamilyMeasure& f = *CreaseFamily(families);
        const TSeamFigure& angle = f.Geometric[1];
        Append(out, "C%d, not G1: a crease at %s = %s between patches %s, of %s degrees", k,
               AlongName(f.Family), GridText(angle.At.Grid).c_str(), SeamName(f.Family, angle.At.Seam).c_str(),
               DegreesText(angle.Largest).c_str());
        return out;
    }
    if (k == 3 && g == 2) return "C3 or smoother";
    // No "not C4" is added, as nothing above the third derivative is measured. With k = 1 and g =
    // 1 the text is "C1 and G1, not C2, not G2".
    if (k == 3) Append(out, "C3 and G%d", g);
    else Append(out, "C%d and G%d, not C%d", k, g, k + 1);
    if (g < 2) Append(out, ", not G%d", g + 1);
    return out;
}

std::string SeamTableOf(const std::vector<TFamilyMeasure>& families, Extended extent, bool pair, const std::string& heading)
{
    std::string out;
    Append(out, "In the drawn surface's units (the net scaled by 1/36); the surface's extent, the diagonal of its\n"
                "bounding box, is %s.\n\n",
           Figure(extent).c_str());
    for (const TFamilyMeasure& family : families) {
        if (&family != &families.front()) out += "\n";
        out += heading.empty() ? Heading(family, pair) : heading;
        AppendParametric(out, family);
        AppendGeometric(out, family);
        // With a single family this line would only repeat the closing verdict.
        if (families.size() > 1) out += "These seams: " + SeamVerdict({family}) + ".\n";
    }
    return out + "\nThe join is " + SeamVerdict(families) + ".\n";
}

std::string SeamTable(const TNet& net)
{
    InitFPU();
    const int seams = SeamCount(net, TSeamFamily::Rows) + SeamCount(net, TSeamFamily::Columns);
    std::string out;
    // Without this return the empty list of families would be reported as a smooth join.
    if (seams == 0) {
        Append(out, "The net of %d rows and %d columns makes one patch: it has no seam to measure.\n", net.Rows(),
               net.Columns());
        return out;
    }
    // Nothing here faults for a finite net: the sizes of a drawn point's weights sum to about 1/36,
    // and the derivatives, their differences and squares stay far inside the extended range.
    const TNetMeasure measure = MeasureNet(net);
    return SeamTableOf(measure.Families, measure.Extent, seams == 1);
}
