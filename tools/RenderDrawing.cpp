/*
 * Carries the parsed options over to a headless program, and words both the seam report and the
 * refusal of a lab seam. A run calls LabRefusal first, since SeamReportOf and ApplyRenderOptions
 * take the lab's seam as given; then it either prints the report or applies the options and draws.
 * Panel texts that are no numbers are not refused here but noted, with the value they are read as.
 */
#include "RenderDrawing.h"

#include "Continuity/LabReport.h"
#include "ControlPanel/ControlPanel.h"
#include "Interaction/Document.h"
#include "Outputs/Quoted.h"
#include "Seam/SeamJson.h"
#include "Seam/SeamTable.h"
#include "platform/convert.h"

namespace {

// Returns a note for each of the panel's texts that is no number, with the value the panel reads it as.
std::vector<TRenderNote> TextsThatAreNoNumbers(const TControl_Panel& panel)
{
    // Reads the panel's edits, not the options, so the inputs must be set before the call. The
    // notes leave fault at false, so a bad text does not raise the exit status by itself.
    std::vector<TRenderNote> notes;
    for (const auto& [option, edit] : {std::pair{"--x1", panel.EditX1}, {"--x2", panel.EditX2}, {"--y1", panel.EditY1}})
        if (!IsRealText(edit->Text()))
            notes.push_back({std::string(option) + " " + Quoted(edit->Text()) + " is no number; the panel reads it as " +
                             RealToText(StrToReal(edit->Text()), 0, 0)});
    for (const auto& [option, edit] : {std::pair{"--alfa", panel.SpinEditAlfa}, {"--beta", panel.SpinEditBeta}})
        if (!IsIntText(edit->Text()))
            notes.push_back({std::string(option) + " " + Quoted(edit->Text()) +
                             " is no whole number; the panel reads it as " + std::to_string(edit->Value())});
    return notes;
}

} // namespace

std::vector<TRenderNote> ApplyRenderOptions(THeadlessProgram& program, const TRenderOptions& options, const TNet* net)
{
    program.SetInputs(options.inputs);
    if (net) program.SetNet(*net);
    program.SetShowNet(options.showNet);
    program.SetShowSeam(options.showSeam);
    program.Document().SetShowLegendQuietly(options.legend);
    program.Document().SetShowAxesQuietly(options.axes);
    TContinuityLab& lab = program.Document().Lab();
    if (options.seamAt) lab.Choose(options.labSeam);
    lab.Break(options.labBreak);
    lab.SetShowBezier(options.showBezier);
    lab.SetCombScale(options.combScaleValue);
    program.Document().Shading().SetSettings(options.shade);
    if (options.size) program.SetPictureSize(options.width, options.height);
    std::vector<TRenderNote> notes;
    // The fit comes after the net, the angles, the size and the net overlay are set, because the
    // window it sets depends on them.
    if (options.fit)
        if (const std::string fault = program.FitWindow(); !fault.empty())
            notes.push_back({"cannot fit the view: " + fault + ".", true});
    for (TRenderNote& note : TextsThatAreNoNumbers(program.Panel())) notes.push_back(std::move(note));
    return notes;
}

std::string LabRefusal(const TRenderOptions& options, const TNet& net)
{
    if (!options.seamAt && !options.labBreak) return "";
    const TLabSeam& seam = options.labSeam;
    // This test stands before LabJoinOf, so a join is only asked of a seam the net has. Rows and
    // columns count from 0 inside and from 1 in the message: Row 1 is shown as 2.
    if (!HasSeam(net, seam)) {
        const TSeamPlace first = seam.Seam, second = SecondPatch(seam.Family, first);
        return "the net of " + std::to_string(net.PatchRows()) + " x " + std::to_string(net.PatchColumns()) +
               " patches has no seam between patch (" + std::to_string(first.Row + 1) + ", " +
               std::to_string(first.Column + 1) + ") and patch (" + std::to_string(second.Row + 1) + ", " +
               std::to_string(second.Column + 1) + ")";
    }
    if (!options.labBreak) return "";
    const std::string refusal = BreakRefusal(LabJoinOf(net, seam), *options.labBreak);
    return refusal.empty() ? "" : "'--break': " + refusal;
}

std::string SeamReportOf(const TRenderOptions& options, const TNet& net)
{
    const bool lab = options.seamAt || options.labBreak;
    // Empty when --seam-at is given without --break; the lab's report is then made with no break
    // settings.
    const std::optional<TBreakSettings>& settings = options.labBreak;
    if (options.seamJson) return lab ? LabSeamJson(net, options.labSeam, settings) : SeamJson(net);
    return lab ? LabSeamTable(net, options.labSeam, settings) : SeamTable(net);
}
