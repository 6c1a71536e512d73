/*
 * Produces the table and the JSON for one seam, both from the figures of LabSeamMeasure, so the
 * two outputs agree. Absent settings mean the B-spline join itself, while settings at rest still
 * send the second patch through its Bézier form. The seam has to exist in the net, since nothing
 * here checks it.
 */
#include "Continuity/LabReport.h"

#include "Seam/SeamJson.h"
#include "Seam/SeamTable.h"

namespace {

// Returns the heading of the lab's seam's block.
std::string LabHeading(const TLabSeam& seam, const std::optional<TBreakSettings>& settings)
{
    const TSeamPlace next = SecondPatch(seam.Family, seam.Seam);
    const char *across = AcrossName(seam.Family), *along = AlongName(seam.Family);
    const std::string broken = settings ? BreakText(*settings) : "";
    return "The continuity lab's seam: patch (" + std::to_string(seam.Seam.Row + 1) + ", " +
           std::to_string(seam.Seam.Column + 1) + ") at " + across + " = 1 against patch (" + std::to_string(next.Row + 1) +
           ", " + std::to_string(next.Column + 1) + ") at " + across + " = 0, at the 21 grid values of " + along +
           (!settings ? std::string(";\nthe join as the B-spline net makes it")
                      : ";\nthe second patch is an independent Bezier patch, " +
                            (broken.empty() ? std::string("its converted points, unbroken") : "broken by " + broken)) +
           "\n\n";
}

} // namespace

TFamilyMeasure LabSeamMeasure(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings, Extended& extent)
{
    // Comes before any of the join's arithmetic, which would otherwise run under whatever
    // floating-point state the caller left.
    InitFPU();
    const TLabJoin join = LabJoinOf(net, seam);
    if (!settings) {
        extent = join.Extent;
        return join.Unbroken;
    }
    // BreakRefusal isn't consulted here, so a setting that lacks its normal has no effect on the
    // figures although the heading still names it.
    return MeasureLabSeam(join, BrokenPatch(join, *settings), extent, net);
}

std::string LabSeamTable(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings)
{
    Extended extent = 0;
    const TFamilyMeasure measure = LabSeamMeasure(net, seam, settings, extent);
    return SeamTableOf({measure}, extent, true, LabHeading(seam, settings));
}

std::string LabSeamJson(const TNet& net, const TLabSeam& seam, const std::optional<TBreakSettings>& settings)
{
    Extended extent = 0;
    const TFamilyMeasure measure = LabSeamMeasure(net, seam, settings, extent);
    // The insertion below counts two characters back from the end, so it relies on this text
    // ending in the closing brace and one more character.
    std::string json = SeamJsonOf({measure}, extent, net.Rows(), net.Columns());
    // BreakText is empty at rest, so "gap=0" stands in: it is a text ParseBreak accepts, and it
    // differs from the null written when there are no settings.
    const std::string broken = settings ? (settings->AtRest() ? "gap=0" : BreakText(*settings)) : "";
    const TSeamPlace next = SecondPatch(seam.Family, seam.Seam);
    // The lab's seam and its break, before the closing brace.
    json.insert(json.size() - 2, ",\n  \"lab\": {\"first_patch\": [" + std::to_string(seam.Seam.Row + 1) + ", " +
                                     std::to_string(seam.Seam.Column + 1) + "], \"second_patch\": [" +
                                     std::to_string(next.Row + 1) + ", " + std::to_string(next.Column + 1) +
                                     "], \"break\": " + (settings ? "\"" + broken + "\"" : std::string("null")) + "}");
    return json;
}
