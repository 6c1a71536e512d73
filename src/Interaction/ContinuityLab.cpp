#include "Interaction/ContinuityLab.h"

#include "Continuity/BezierOverlay.h"
#include "ControlPanel/Surface.h"

std::optional<TLabSeam> TContinuityLab::SeamIn(const TNet& net) const
{
    // A chosen seam that net lacks is passed over but stays in chosen_, so it counts again once a
    // net has it.
    if (chosen_ && HasSeam(net, *chosen_)) return chosen_;
    for (const TSeamFamily family : {TSeamFamily::Rows, TSeamFamily::Columns})
        if (const TLabSeam first{family, {0, 0}}; HasSeam(net, first)) return first;
    return std::nullopt;
}

void TContinuityLab::ChooseOrLetGo(const TLabSeam& seam)
{
    const bool same = chosen_ && chosen_->Family == seam.Family && chosen_->Seam.Row == seam.Seam.Row &&
                      chosen_->Seam.Column == seam.Seam.Column;
    Choose(same ? std::nullopt : std::optional<TLabSeam>(seam));
}

TSeamOverlayStyle TContinuityLab::SeamStyle() const
{
    TSeamOverlayStyle style;
    style.CombScale = combScale_;
    if (chosen_) {
        style.Chosen = true;
        style.Family = chosen_->Family == TSeamFamily::Rows ? 0 : 1;
        style.Row = chosen_->Seam.Row;
        style.Column = chosen_->Seam.Column;
    }
    return style;
}

void TContinuityLab::Prepare(const TNet& net)
{
    seam_ = SeamIn(net);
    standIn_ = false;
    const std::optional<TBreakSettings>& broken = history_.Break();
    if (!seam_ || (!broken && !showBezier_)) return;
    const TLabJoin join = LabJoinOf(net, *seam_);
    first_ = BezierFormOf(join.First);
    // Only the second patch takes the break; the first keeps the form the net gives it.
    second_ = broken ? BrokenPatch(join, *broken) : join.SecondBezier;
    secondPatch_ = TBezierPatch(second_);
    standIn_ = broken.has_value();
}

TSeamStandIn TContinuityLab::SeamStandIn() const
{
    // The pointer leads into this lab, and the next Prepare that builds the patches changes what
    // it shows.
    if (!standIn_ || !seam_) return {};
    return {&secondPatch_, SecondPatch(seam_->Family, seam_->Seam)};
}

void TContinuityLab::DrawOverlay(TDraw3D& view) const
{
    if (!showBezier_ || !seam_) return;
    const TSeamPlace a = seam_->Seam, b = SecondPatch(seam_->Family, a);
    DrawBezierOverlay(view, seam_->Family, first_, second_, PatchColour(a.Row, a.Column), PatchColour(b.Row, b.Column));
}

std::vector<TLegendRow> TContinuityLab::LegendRows() const
{
    if (!showBezier_ || !seam_) return {};
    const TSeamPlace a = seam_->Seam, b = SecondPatch(seam_->Family, a);
    return BezierLegendRows(PatchColour(a.Row, a.Column), PatchColour(b.Row, b.Column));
}

bool TContinuityLab::StandsFor(int i, int j) const
{
    if (!standIn_ || !seam_) return false;
    const TSeamPlace second = SecondPatch(seam_->Family, seam_->Seam);
    return second.Row == i && second.Column == j;
}

void TContinuityLab::PointAt(TPoint3D& P, Real48 u, Real48 v) const
{
    // Nothing is checked here: second_ is current only where StandsFor holds.
    P = BezierPoint(second_, u, v);
}

void TContinuityLab::BezierPointsOf(TPoint3D (&B)[4][4]) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) B[i][j] = second_.B[i][j];
}
