// The document: what the user works on in the view (the current net with its undo, what the view
// shows over the patches) and the parts that change it, each owning its own state: the view's
// window and angles (View), the pointer's gesture in progress (Pointer), the menu's and the keys'
// commands (Commands). Made once the forms exist, by main and by the headless program; it binds
// the view's handlers and registers itself on the panel, which draws its net and its overlays.
#pragma once

#include "ControlPanel/PanelDocument.h"
#include "Interaction/ContinuityLab.h"
#include "Interaction/NetHistory.h"
#include "Interaction/PointerGesture.h"
#include "Interaction/ViewCommands.h"
#include "Interaction/ViewWindow.h"

#include <cstddef>
#include <vector>

class TControl_Panel;
class TDraw3D;

class TDocument : public TPanelDocument {
public:
    // Binds the handlers of view's picture, its keys, its drops and the page's links, and
    // registers on panel, which holds the edits. Destroyed, it touches neither form.
    TDocument(TControl_Panel& panel, TDraw3D& view);
    ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    // What the panel draws: the current net, then over the patches the seams and the net where shown.
    const TNet& Net() const override { return history_.Net(); }
    void DrawOverlays(TDraw3D& view) const override;
    // Returns what draws the surface: the document's shading, or the one set in its place.
    TSurfaceDrawing* Surface() const override { return surface_ ? surface_ : &modes_.Shading; }
    // Brings the open seam report and the page's address up to date; runs after every drawing.
    void Drawn() override;
    // The patches' points kept from one drawing of the net for the next (null while keeping is off).
    TKeptPatches* KeptPatches() const override;
    // Keeps results from one drawing for the next (on from the start), or not: every drawing from scratch.
    void SetKeeping(bool keep) { history_.SetKeeping(keep); }
    // Drops whatever is kept: the next drawing starts from scratch.
    void DropKept()
    {
        if (TKeptDrawing* kept = history_.Kept()) kept->Drop();
    }
    // The continuity lab's broken patch, while the join is broken.
    const TPatchStandIn* PrepareStandIn() override;

    // Returns whether the view shows the current net.
    bool ShowNet() const { return modes_.ShowNet; }
    // Returns whether the view shows the seams and their curvature combs.
    bool ShowSeam() const { return modes_.ShowSeam; }
    // Returns whether the view shows the legend, and the axes with the first patch's u and v.
    bool ShowLegend() const { return modes_.ShowLegend; }
    bool ShowAxes() const { return modes_.ShowAxes; }
    // Shows or hides the legend, or the axes, from the next drawing on, drawing nothing now (the
    // renderer's --legend, --axes).
    void SetShowLegendQuietly(bool show) { modes_.ShowLegend = show; }
    void SetShowAxesQuietly(bool show) { modes_.ShowAxes = show; }
    // Returns the legend's rows for what the next drawing draws (after the lab's Prepare): the
    // patches as the surface's mode shows them, the seams, the Bézier nets, the net, the u and v arrows.
    std::vector<TLegendRow> LegendRows() const;

    // Returns the number of changes Undo, and Redo, can take back or bring again.
    size_t UndoCount() const { return history_.UndoCount(); }
    size_t RedoCount() const { return history_.RedoCount(); }
    // Shows or hides the net from the next drawing on, drawing nothing now (the renderer's --show-net).
    void SetShowNetQuietly(bool show) { modes_.ShowNet = show; }
    // Shows or hides the seams from the next drawing on, drawing nothing now (the renderer's --show-seam).
    void SetShowSeamQuietly(bool show) { modes_.ShowSeam = show; }
    // Replaces the current net from the next drawing on, drawing nothing and keeping no undo
    // step (the renderer's --net).
    void SetNetQuietly(const TNet& net) { history_.Restore(net); }

    // Returns the shading: the surface's mode and its settings (the wireframe unless chosen).
    TShading& Shading() { return modes_.Shading; }
    // Makes surface draw the surface from the next drawing on instead of the document's shading
    // (null: the document's again), drawing nothing now. The caller keeps it alive.
    void SetSurfaceQuietly(TSurfaceDrawing* surface) { surface_ = surface; }

    // Returns the view's window and angles, the pointer's gesture, the commands.
    TViewWindow& View() { return window_; }
    TPointerGesture& Pointer() { return pointer_; }
    TViewCommands& Commands() { return commands_; }
    // Returns the continuity lab's state: the chosen seam, the break, the Bézier nets, the combs' scale.
    TContinuityLab& Lab() { return lab_; }

private:
    void BindHandlers();

    TDraw3D& view_;
    TNetHistory history_;
    TContinuityLab lab_{history_};
    TViewModes modes_;
    TSurfaceDrawing* surface_ = nullptr;
    TViewWindow window_;
    TPointerGesture pointer_;
    TViewCommands commands_;
};
