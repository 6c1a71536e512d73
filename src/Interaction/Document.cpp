/*
 * Routes the view's mouse, key, drop and resize events and the application's links to the parts
 * that act on them, and draws what lies over the surface. The parts are handed the same history
 * and view modes, so a change made through one is what the next drawing shows. PrepareStandIn
 * readies the lab for the current net before its overlay and legend rows are asked for, and Drawn
 * passes the end of a drawing on to the window and the commands.
 */
#include "Interaction/Document.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Overlays/NetOverlay.h"
#include "Overlays/PictureLegend.h"
#include "Overlays/ViewAxes.h"
#include "Overlays/SeamOverlay.h"
#include "platform/application.h"

// The members' order in the class matters here: the history, the lab and the modes are built
// before the window, the pointer and the commands, which take references to them.
TDocument::TDocument(TControl_Panel& panel, TDraw3D& view)
    : view_(view), window_(panel, view, history_, modes_), pointer_(panel, view, window_, history_, modes_, lab_),
      commands_(panel, view, history_, modes_, window_, pointer_, lab_)
{
    BindHandlers();
    panel.SetDocument(this);
}

TDocument::~TDocument()
{
    // The handler captures this and would dangle in an application object that outlives the
    // document.
    if (Application) Application->OnOpenLink = nullptr;
}

void TDocument::BindHandlers()
{
    TImage& image = *view_.Image;
    image.OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { pointer_.MouseDown(b, s, x, y); };
    image.OnMouseMove = [this](TControl*, TShiftState s, double x, double y) { pointer_.MouseMove(s, x, y); };
    image.OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { pointer_.MouseUp(b, s, x, y); };
    image.OnMouseWheel = [this](TControl*, double d, TShiftState s, double x, double y) { pointer_.MouseWheel(d, s, x, y); };
    image.OnPinch = [this](TControl*, double f, double x, double y) { pointer_.Pinch(f, x, y); };
    image.OnContextPopup = [this](TControl*, double x, double y) { commands_.Menu().Popup(*view_.Image, x, y); };
    view_.OnResize = [this](TControl*) { window_.ClientResized(); };
    view_.OnKeyDown = [this](TControl*, TKeyCode k, TShiftState s) { return commands_.KeyDown(k, s); };
    view_.OnKeyTyped = [this](TControl*, char32_t key, TShiftState) { return commands_.KeyTyped(key); };
    image.OnFilesDropped = [this](TControl*, const std::vector<TChosenFile>& files) { commands_.FilesDropped(files); };
    if (Application) Application->OnOpenLink = [this](const std::string& fragment) { commands_.OpenLink(fragment); };
}

void TDocument::DrawOverlays(TDraw3D& view) const
{
    // The order of the picture: the patches (drawn already), then the seams, then the net over them.
    TKeptDrawing* kept = history_.Kept();
    // While keeping is off kept is null, and the seams are drawn with no store to take results
    // from.
    if (modes_.ShowSeam) DrawSeamOverlay(view, history_.Net(), lab_.SeamStyle(), kept ? &kept->Seams : nullptr, lab_.SeamStandIn());
    lab_.DrawOverlay(view);
    if (modes_.ShowNet) DrawNetOverlay(view, history_.Net());
    // The corners last, over everything drawn: the axes lower left, the legend upper right.
    TBitmap& target = view.Image->Bitmap();
    if (modes_.ShowAxes) DrawViewAxes(view, target, history_.Net());
    if (modes_.ShowLegend) DrawPictureLegend(target, LegendRows(), ColourBarRoom(modes_.Shading.Settings().Mode));
}

std::vector<TLegendRow> TDocument::LegendRows() const
{
    // The rows follow the drawing order under the same mode tests as DrawOverlays: with the seams
    // and the axes on and the net off, they run surface, seams, lab, axes.
    std::vector<TLegendRow> rows = SurfaceLegendRows(modes_.Shading.Settings(), history_.Net());
    auto add = [&rows](const std::vector<TLegendRow>& more) { rows.insert(rows.end(), more.begin(), more.end()); };
    if (modes_.ShowSeam) add(SeamLegendRows(lab_.SeamStyle()));
    add(lab_.LegendRows());
    if (modes_.ShowNet) add(NetLegendRows(history_.Net()));
    if (modes_.ShowAxes) add(AxesLegendRows());
    return rows;
}

TKeptPatches* TDocument::KeptPatches() const
{
    TKeptDrawing* kept = history_.Kept();
    return kept ? &kept->Patches : nullptr;
}

const TPatchStandIn* TDocument::PrepareStandIn()
{
    // Prepare comes before StandIn because the net may have changed since the last drawing.
    lab_.Prepare(history_.Net());
    return lab_.StandIn();
}

void TDocument::Drawn()
{
    window_.NoteDrawn();
    commands_.Drawn();
}
