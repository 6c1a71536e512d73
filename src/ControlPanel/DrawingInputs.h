// The five inputs of a drawing, read at the moment it starts. The control
// panel provides them from its edits; any other source may stand in for it.
#pragma once

#include "ControlPanel/Net.h"

#include <string>

class TBitmap;
class TDraw3D;
class TKeptPatches;
class TPatchStandIn;

// What draws the surface instead of the wireframe, as a layer above declares it: the shaded and
// analysis modes. The drawing asks it at every start; it draws into target with view's mapping
// and axonometry, which the drawing has set for the patches, and reports the grid points to
// view's observer as the wireframe does.
class TSurfaceDrawing {
public:
    // Returns whether the surface is drawn by DrawSurface instead of as the wireframe.
    virtual bool DrawsSurface() const = 0;
    // Draws the surface of net into target with view's projection and mapping, standIn's patch
    // (where given) in place of the net's patch it stands for.
    virtual void DrawSurface(const TDraw3D& view, TBitmap& target, const TNet& net, const TPatchStandIn* standIn) = 0;

protected:
    ~TSurfaceDrawing() = default;
};

class TDrawingInputs {
public:
    // Returns the text of the world window's left bound.
    virtual const std::string& X1Text() const = 0;
    // Returns the text of the world window's right bound.
    virtual const std::string& X2Text() const = 0;
    // Returns the text of the world window's bottom bound.
    virtual const std::string& Y1Text() const = 0;
    // Returns the horizontal viewing angle in whole degrees.
    virtual int AlfaValue() const = 0;
    // Returns the vertical viewing angle in whole degrees.
    virtual int BetaValue() const = 0;
    // Returns the current net the drawing takes its control points from: the design net unless
    // the source holds one of its own.
    virtual const TNet& Net() const { return DesignNet(); }
    // Draws what goes over the patches into view, once they are drawn (the seams and their combs,
    // then the net, where shown). Nothing unless the source says.
    virtual void DrawOverlays(TDraw3D& view) const { (void)view; }
    // Returns what draws the surface instead of the wireframe, or null: the wireframe (unless the source says).
    virtual TSurfaceDrawing* Surface() const { return nullptr; }
    // Runs after every drawing that reached its end: what follows the picture (a window that
    // shows the net's figures, the page's address) catches up with it. Nothing unless the source says.
    virtual void Drawn() const {}
    // Returns the patches' points that earlier drawings of these inputs kept for the next one,
    // room made for the current net's patches, or null: every point evaluated. None unless the source says.
    virtual TKeptPatches* Kept() const { return nullptr; }
    // Works out the patch drawn in place of one of the net's for the drawing that starts now and
    // returns it, or null (none unless the source says).
    virtual const TPatchStandIn* PrepareStandIn() const { return nullptr; }

protected:
    ~TDrawingInputs() = default;
};

// Stores the converted texts of X1, then X2, then Y1 into the view's fields;
// a fault stops at the failing store, the fields before it keeping their new values.
void ReadWorldWindow(const TDrawingInputs& inputs, TDraw3D& view);
