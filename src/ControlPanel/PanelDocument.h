// What the panel needs of the document it draws, declared here as TFormOwner serves the forms:
// the net to draw, what goes over the patches and what follows a drawing. The document lives
// above (Interaction) and registers itself on the panel; without one the panel draws the design net.
#pragma once

class TDraw3D;
class TKeptPatches;
class TNet;
class TPatchStandIn;
class TSurfaceDrawing;

class TPanelDocument {
public:
    // Returns the current net the drawing takes its control points from.
    virtual const TNet& Net() const = 0;
    // Draws what the document shows over the patches into view (the seams, then the net).
    virtual void DrawOverlays(TDraw3D& view) const = 0;
    // Returns what draws the surface instead of the wireframe, or null: the wireframe.
    virtual TSurfaceDrawing* Surface() const { return nullptr; }
    // Runs after every drawing that reached its end: what follows the picture catches up with it.
    virtual void Drawn() = 0;
    // Returns the patches' points kept from one drawing of the net for the next, room made for
    // its patches, or null: every point evaluated.
    virtual TKeptPatches* KeptPatches() const { return nullptr; }
    // Works out the patch drawn in place of one of the net's for the drawing that starts now, from
    // the net of now, and returns it, or null (none unless the document says).
    virtual const TPatchStandIn* PrepareStandIn() { return nullptr; }

protected:
    ~TPanelDocument() = default;
};
