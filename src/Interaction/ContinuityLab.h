// The continuity lab's state in the document: the seam chosen (in the view with "Show seam" on,
// or by the renderer's --seam-at), whether its join is broken and by which settings (a part of
// the net's history, so that Undo brings a break back), whether the Bézier nets are shown, and
// the combs' scale. While the join is broken, the lab stands in for the seam's second patch with
// its Bézier patch.
#pragma once

#include "Continuity/JoinBreak.h"
#include "ControlPanel/PatchStandIn.h"
#include "Interaction/NetHistory.h"
#include "Overlays/PictureLegend.h"
#include "Overlays/SeamOverlay.h"

#include <optional>
#include <vector>

class TDraw3D;

class TContinuityLab : public TPatchStandIn {
public:
    // The break is history's.
    explicit TContinuityLab(TNetHistory& history) : history_(history) {}
    // Chooses seam (or none): it is drawn 3 pixels wide and alone with combs while the seam is shown.
    void Choose(const std::optional<TLabSeam>& seam) { chosen_ = seam; }
    // Chooses seam, or none where seam is chosen already (a second click lets it go).
    void ChooseOrLetGo(const TLabSeam& seam);
    // Returns the seam chosen, if any.
    const std::optional<TLabSeam>& Chosen() const { return chosen_; }
    // Returns the lab's seam in net: the chosen one where net has it, else the first (rows before
    // columns); none for a net of one patch.
    std::optional<TLabSeam> SeamIn(const TNet& net) const;
    // Breaks the join of the lab's seam by settings (at rest: its Bézier form, unbroken yet drawn by
    // Bézier evaluation), or joins it again (none), as no undo step (the history's ReplaceBreak is one).
    void Break(const std::optional<TBreakSettings>& settings) { history_.SetBreakInPlace(settings); }
    // Returns the settings of the break, if the join is broken.
    const std::optional<TBreakSettings>& Broken() const { return history_.Break(); }
    // Shows the Bézier nets of the lab's seam's two patches, or not.
    void SetShowBezier(bool show) { showBezier_ = show; }
    bool ShowBezier() const { return showBezier_; }
    // Sets the combs' scale factor (kSmallestCombScale..kLargestCombScale; 1 at start).
    void SetCombScale(double scale) { combScale_ = scale; }
    double CombScale() const { return combScale_; }

    // Returns the seam overlay's style: the comb scale and the chosen seam.
    TSeamOverlayStyle SeamStyle() const;
    // Works out the lab's patches from net before a drawing: the broken patch, if any.
    void Prepare(const TNet& net);
    // Returns this while the join is broken and Prepare found the seam, else null.
    const TPatchStandIn* StandIn() const { return standIn_ ? this : nullptr; }
    // Returns the broken patch for the seam overlay's combs, as the seam report measures it, while
    // the join is broken and Prepare found the seam (after Prepare), else none.
    TSeamStandIn SeamStandIn() const;
    // Returns the second patch's Bézier points as drawn while the Bézier nets are shown (after
    // Prepare), else null: what a drag can move.
    const TBezierNet* ShownSecondBezier() const { return showBezier_ && seam_ ? &second_ : nullptr; }
    // Draws the Bézier nets of the lab's seam over view, where shown (after Prepare).
    void DrawOverlay(TDraw3D& view) const;
    // Returns the legend's rows of the Bézier nets where DrawOverlay draws them, else none.
    std::vector<TLegendRow> LegendRows() const;

    bool StandsFor(int i, int j) const override;
    void PointAt(TPoint3D& P, Real48 u, Real48 v) const override;
    void BezierPointsOf(TPoint3D (&B)[4][4]) const override;

private:
    TNetHistory& history_;
    std::optional<TLabSeam> chosen_;
    bool showBezier_ = false;
    double combScale_ = 1;
    // Prepare's results: the lab's seam, its patches' Bézier nets, whether the second stands in.
    std::optional<TLabSeam> seam_;
    TBezierNet first_, second_;
    TBezierPatch secondPatch_{TBezierNet{}}; // second_, measured
    bool standIn_ = false;
};
