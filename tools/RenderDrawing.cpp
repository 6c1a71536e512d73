#include "RenderDrawing.h"

#include "ControlPanel/ControlPanel.h"
#include "Outputs/Quoted.h"
#include "platform/convert.h"

namespace {

// Returns a note for each of the panel's texts that is no number, with the value the panel reads it as.
std::vector<TRenderNote> TextsThatAreNoNumbers(const TControl_Panel& panel)
{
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
    if (options.size) program.SetPictureSize(options.width, options.height);
    std::vector<TRenderNote> notes;
    if (options.fit)
        if (const std::string fault = program.FitWindow(); !fault.empty())
            notes.push_back({"cannot fit the view: " + fault + ".", true});
    for (TRenderNote& note : TextsThatAreNoNumbers(program.Panel())) notes.push_back(std::move(note));
    return notes;
}
