/*
 * Turns mouse, wheel, pinch, key and menu input into a changed world window, changed angles or a
 * changed net, and then redraws. The window and the angles live as text in the panel's edits,
 * which are read before a change and written before the drawing; the net and its undo and redo
 * stacks live here. A drag records its starting state in MouseDown, MouseMove works out each new
 * state from that start, and EndDrag or CancelDrag closes it. Points evaluated for fitting the
 * view are kept per patch, so their storage is fitted whenever a whole net is set.
 */
#include "ViewGestures.h"

#include "ControlPanel.h"
#include "DesignInputs.h"
#include "Graph3d_2005/Draw3D.h"
#include "MouseKeys.h"
#include "NetOverlay.h"
#include "SeamReport.h"
#include "Surface.h"
#include "ViewFiles.h"
#include "platform/application.h"
#include "platform/convert.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Brings an angle into 1..360 by whole turns: 361 becomes 1, 360 stays 360 and 0 becomes 360.
int WrapHorizontalAngle(int64_t v)
{
    // The remainder takes the sign of v - 1, so a negative one needs another 360: v = -5 gives m =
    // -6, then 354 + 1 = 355.
    const int64_t m = (v - 1) % 360;
    return static_cast<int>(m < 0 ? m + 360 : m) + 1;
}

// Stops at the ends instead of wrapping, so turning further at 179 changes nothing and 0 and 180
// are never reached.
int ClampVerticalAngle(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, 1, 179));
}

// Whole degrees for a pointer offset in pixels, cut towards zero: an offset shorter than
// kPixelsPerDegree either way turns nothing.
int DragDegrees(double offset)
{
    // Far beyond any screen, and inside int whatever a toolkit reports.
    const double degrees = std::trunc(std::clamp(offset, -1e6, 1e6) / TViewGestures::kPixelsPerDegree);
    return static_cast<int>(degrees);
}

namespace {

// The world-to-pixel mapping that a drawing of a window sets, as SetWindow forms it.
struct TMapping {
    // A world point (x, y) lies at pixel (ShiftX + x * ScaleX, ShiftY - y * ScaleY), since pixel
    // rows count downwards.
    double ScaleX, ScaleY, ShiftX, ShiftY;
};

// Returns the mapping of window onto a picture width x height pixels, its top bound derived as
// the drawing derives it.
TMapping MappingOf(const TWorldWindow& window, int32_t width, int32_t height)
{
    // For a window with X from -2 to 2 and Y1 = -1 on 400 x 300 pixels, y2 is 4 * 300 / 400 - 1 =
    // 2, both scales are 100 and both shifts 200.
    const double y2 = DrawnTop(window.X1, window.X2, window.Y1, width, height);
    TMapping m;
    m.ScaleX = StoreDouble(Divide(static_cast<Extended>(width), Extended{window.X2} - window.X1));
    m.ScaleY = StoreDouble(Divide(static_cast<Extended>(height), Extended{y2} - window.Y1));
    m.ShiftX = StoreDouble(-Extended{window.X1} * m.ScaleX);
    m.ShiftY = StoreDouble(Extended{y2} * m.ScaleY);
    return m;
}

// Holds back the OnChange of the two angle edits while both are written, so that a step
// changing both draws once.
class THeldAngleChanges {
public:
    // Swapping with the empty members leaves both edits without a handler; the edits must outlive
    // this object.
    THeldAngleChanges(TSpinEdit& alfa, TSpinEdit& beta) : alfa_(alfa), beta_(beta)
    {
        std::swap(alfaChange_, alfa_.OnChange);
        std::swap(betaChange_, beta_.OnChange);
    }
    // Runs on an exception too, so a failed write cannot leave the edits without their handlers.
    ~THeldAngleChanges()
    {
        alfa_.OnChange = std::move(alfaChange_);
        beta_.OnChange = std::move(betaChange_);
    }

private:
    TSpinEdit &alfa_, &beta_;
    TNotifyEvent alfaChange_, betaChange_;
};

// The rows of the projection: the picture's x and y axes in model space.
struct TPictureAxes {
    TPoint3D Right, Up;
};

// The view stores where each model axis lands in the picture, the columns of the projection; this
// gathers its rows, so that Dot(Right, P) is the picture x of P.
TPictureAxes AxesOf(const TDraw3D& view)
{
    return {{view.AxisImageX.X, view.AxisImageY.X, view.AxisImageZ.X},
            {view.AxisImageX.Y, view.AxisImageY.Y, view.AxisImageZ.Y}};
}

// Returns P + a * A + b * B, component by component, each stored.
TPoint3D Moved(const TPoint3D& P, Extended a, const TPoint3D& A, Extended b, const TPoint3D& B)
{
    return {StoreDouble(P.X + a * A.X + b * B.X), StoreDouble(P.Y + a * A.Y + b * B.Y),
            StoreDouble(P.Z + a * A.Z + b * B.Z)};
}

// Widens [lo, hi] to take in v.
void Take(double v, double& lo, double& hi)
{
    // What lo and hi hold beforehand counts as part of the range, so only a range that starts
    // inverted ends up tight around the values taken.
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// Calls take with every point that the drawing of net evaluates, patch by patch, through the
// same sums and so with the same bits: those kept for a patch's net taken from kept, the others
// evaluated and kept there (kept may be null).
template <class Take> void ForEachSurfacePoint(const TNet& net, TKeptPatches* kept, Take&& take)
{
    // Basis values depend on the grid parameter alone, so one set serves u and v of all patches.
    std::array<TBasisValues, kGridSize> basis;
    const std::array<double, kGridSize> grid = GridParameters();
    for (int n = 0; n < kGridSize; ++n) basis[n] = BasisValuesAt(grid[n]);
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            TControlNet patch;
            ResetNetFrom(patch, net, i, j);
            // Patches are numbered row by row: with 3 patch columns, patch (1, 2) has index 1 * 3
            // + 2 = 5.
            const size_t index = static_cast<size_t>(i * net.PatchColumns() + j);
            if (const TPatchGridPoints* points = kept ? kept->PointsFor(index, patch) : nullptr) {
                for (const auto& line : points->Points)
                    for (const TPoint3D& P : line) take(P);
                continue;
            }
            TPatchGridPoints* into = kept ? kept->Begin(index, patch) : nullptr;
            for (int n = 0; n < kGridSize; ++n) {
                // The terms are shared by the 21 points at this u, so they are formed once per
                // line and not once per point.
                const TRowTerms terms = RowTermsOf(patch, basis[n]);
                for (int k = 0; k < kGridSize; ++k) {
                    TPoint3D P;
                    PatchPointFromTerms(P, terms, basis[k]);
                    if (into) into->Points[n][k] = P;
                    take(P);
                }
            }
            // Only now, with the last point written, does the patch count as kept; an exception
            // from the evaluation or from take skips this.
            if (into) kept->Keep(index);
        }
}

} // namespace

// The storage for kept points is fitted to the first net before any handler is bound, so the first
// input already finds it ready.
TViewGestures::TViewGestures(TControl_Panel& panel, TDraw3D& view) : panel_(panel), view_(view), net_(DesignNet())
{
    kept_.Patches.FitTo(net_);
    BindHandlers();
    BuildMenu();
}

// The application's handler captures this object, so it is taken away before a later link could
// call into a destroyed one.
TViewGestures::~TViewGestures()
{
    if (Application) Application->OnOpenLink = nullptr;
}

// The handlers capture this, so the object must stay at its address for as long as they can be
// called.
void TViewGestures::BindHandlers()
{
    TImage& image = *view_.Image;
    image.OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { MouseDown(b, s, x, y); };
    image.OnMouseMove = [this](TControl*, TShiftState s, double x, double y) { MouseMove(s, x, y); };
    image.OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { MouseUp(b, s, x, y); };
    image.OnMouseWheel = [this](TControl*, double d, TShiftState s, double x, double y) { MouseWheel(d, s, x, y); };
    image.OnPinch = [this](TControl*, double f, double x, double y) { Pinch(f, x, y); };
    image.OnContextPopup = [this](TControl*, double x, double y) { menu_.Popup(*view_.Image, x, y); };
    view_.OnKeyDown = [this](TControl*, TKeyCode k, TShiftState s) { return KeyDown(k, s); };
    image.OnFilesDropped = [this](TControl*, const std::vector<TChosenFile>& files) { FilesDropped(files); };
    if (Application) Application->OnOpenLink = [this](const std::string& fragment) { OpenLink(fragment); };
}

// Fills the menu in the order shown. The states set here are only starting values, as OnPopup
// renews those that change.
void TViewGestures::BuildMenu()
{
    menu_.Add({kShowNetCaption, true, false, true, [this] { SetShowNet(!showNet_); }});
    menu_.Add({kFitViewCaption, false, false, true, [this] { FitView(); }});
    menu_.Add({kResetViewCaption, false, false, true, [this] { ResetView(); }});
    menu_.Add({kUndoCaption, false, false, true, [this] { Undo(); }});
    menu_.Add({kRedoCaption, false, false, true, [this] { Redo(); }});
    menu_.Add({kResetNetCaption, false, false, true, [this] { ResetNet(); }});
    menu_.Add({kShowSeamCaption, true, false, true, [this] { SetShowSeam(!showSeam_); }});
    menu_.Add({kSeamReportCaption, false, false, true, [this] { ShowSeamReport(); }});
    menu_.Add({kLoadNetCaption, false, false, true, [this] { LoadNet(); }});
    menu_.Add({kSaveNetCaption, false, false, true, [this] { SaveNet(); }});
    menu_.Add({kSavePictureCaption, false, false, true, [this] { SavePicture(); }});
    menu_.Add({kCopyPictureCaption, false, false, true, [this] { CopyPicture(); }});
    // Decided once, while the menu is built: a shell without an address gets no such item.
    if (Shell() && Shell()->HasAddress()) menu_.Add({kCopyLinkCaption, false, false, true, [this] { CopyLink(); }});
    menu_.Add({kControlPanelCaption, false, false, true, [this] { ShowControlPanel(); }});
    menu_.Add({kMouseKeysCaption, false, false, true, [this] { ShowMouseKeys(); }});
    // The flags and stacks also change outside the menu, so their items are brought up to date at
    // each opening. Looking them up by caption keeps this right when items are added or moved.
    menu_.OnPopup = [this] {
        menu_.Item(menu_.IndexOf(kShowNetCaption)).Checked = showNet_;
        menu_.Item(menu_.IndexOf(kShowSeamCaption)).Checked = showSeam_;
        menu_.Item(menu_.IndexOf(kUndoCaption)).Enabled = !undo_.empty();
        menu_.Item(menu_.IndexOf(kRedoCaption)).Enabled = !redo_.empty();
    };
}

void TViewGestures::Draw()
{
    // The panel itself is the drawing's input, so edits have to be written before this call to
    // show in the picture.
    DrawConnection(panel_);
}

// --- The world window and the angles, written into the panel's edits ---

TWorldWindow TViewGestures::EditedWindow() const
{
    // The top bound is not read: it follows from these three and the picture's proportions.
    return {StoreDouble(StrToReal(panel_.X1Text())), StoreDouble(StrToReal(panel_.X2Text())),
            StoreDouble(StrToReal(panel_.Y1Text()))};
}

// Undoes the mapping for pixel (X, Y): with both scales 100 and both shifts 200, pixel (300, 100)
// is world (1, 1). The window is a parameter so that a pan can measure in the window it started
// from.
TPoint2D TViewGestures::WorldAt(const TWorldWindow& window, double X, double Y) const
{
    const TMapping m = MappingOf(window, view_.Image->Width(), view_.Image->Height());
    return {StoreDouble(Divide(Extended{X} - m.ShiftX, m.ScaleX)), StoreDouble(Divide(Extended{m.ShiftY} - Y, m.ScaleY))};
}

// SetY2 comes last because its bound depends on the three edits written before it.
void TViewGestures::WriteWindow(const TWorldWindow& window)
{
    panel_.EditX1->SetText(ShortestRealText(window.X1));
    panel_.EditX2->SetText(ShortestRealText(window.X2));
    panel_.EditY1->SetText(ShortestRealText(window.Y1));
    panel_.SetY2(nullptr); // EditY2 shows the derived bound, as leaving an edit does
}

// Draws nothing itself: with the edits' handlers held back, the redraw is left to the caller.
void TViewGestures::WriteAngles(int alfa, int beta)
{
    THeldAngleChanges held(*panel_.SpinEditAlfa, *panel_.SpinEditBeta);
    panel_.SpinEditAlfa->SetValue(alfa);
    panel_.SpinEditBeta->SetValue(beta);
}

// Turns from the angles now in the edits: 358 and a step of 5 give 363, which wraps to 3.
void TViewGestures::TurnBy(int dAlfa, int dBeta)
{
    const int alfa = panel_.AlfaValue(), beta = panel_.BetaValue();
    // Typed values may lie anywhere in int: the sums are taken in 64 bits.
    const int newAlfa = WrapHorizontalAngle(int64_t{alfa} + dAlfa), newBeta = ClampVerticalAngle(int64_t{beta} + dBeta);
    // With the vertical angle already at its end a further step changes nothing, and the redraw is
    // spared.
    if (newAlfa == alfa && newBeta == beta) return;
    WriteAngles(newAlfa, newBeta);
    Draw();
}

// Passing times and over apart lets zooming in divide by the very number that zooming out
// multiplies by, with no rounded reciprocal. With times 1, over 2 and the grip at 1, bounds -2 and
// 2 become -0.5 and 1.5, and the grip stays three quarters of the way across. The caller draws.
void TViewGestures::ScaleWindowAbout(double times, double over, double X, double Y)
{
    // Each bound keeps its offset from the grip point, scaled by times / over.
    const TWorldWindow w = EditedWindow();
    const TPoint2D g = WorldAt(w, X, Y);
    auto scaled = [times, over](double bound, double grip) {
        return StoreDouble(Extended{grip} + Divide((Extended{bound} - grip) * times, over));
    };
    WriteWindow({scaled(w.X1, g.X), scaled(w.X2, g.X), scaled(w.Y1, g.Y)});
}

// Positive steps shrink the window and so enlarge the picture. Each step reads back the edits the
// step before wrote; the drawing waits for the last one.
void TViewGestures::Zoom(int steps, double X, double Y)
{
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) ScaleWindowAbout(1, kZoomStep, X, Y);
        else ScaleWindowAbout(kZoomStep, 1, X, Y);
    }
    if (steps != 0) Draw();
}

// Returns the extent of the surface in picture coordinates, before any mapping to pixels, and
// leaves the view with the edits' axonometry.
TViewGestures::TPictureBox TViewGestures::DrawnBox()
{
    // Projected as the drawing projects: the axis images of the edits' angles.
    view_.SetAxonometry(panel_.AlfaValue(), panel_.BetaValue());
    TPictureBox box;
    auto take = [&](const TPoint3D& P) {
        const TPoint2D p = view_.Project(P);
        Take(p.X, box.Left, box.Right);
        Take(p.Y, box.Bottom, box.Top);
    };
    // Without keeping, the null pointer makes every point be evaluated anew.
    ForEachSurfacePoint(net_, keeping_ ? &kept_.Patches : nullptr, take);
    // The net's points count only while they are shown, so a fit with the net hidden can come out
    // tighter.
    if (showNet_)
        for (int r = 0; r < net_.Rows(); ++r)
            for (int c = 0; c < net_.Columns(); ++c) take(ScaledNetPoint(net_.At(r, c)));
    return box;
}

void TViewGestures::FitView()
{
    FitWindow();
    Draw();
}

// Chooses the smallest window of the picture's proportions that holds the box with its margins,
// and writes it without drawing.
void TViewGestures::FitWindow()
{
    const TPictureBox box = DrawnBox();
    const Extended width = view_.Image->Width(), height = view_.Image->Height();
    // The margin is taken off on both sides: one of 0.1 would leave 0.8 of the picture for the
    // box.
    const Extended inner = 1 - 2 * Extended{kFitMargin};
    // The direction that needs more room decides. With inner 0.8, a box 4 wide and 3 high on 400 x
    // 200 pixels asks for 4 / 0.8 = 5 and 3 * 400 / (0.8 * 200) = 7.5, so spanX is 7.5 and spanY
    // 3.75.
    const Extended spanX = std::max(Divide(Extended{box.Right} - box.Left, inner),
                                    Divide((Extended{box.Top} - box.Bottom) * width, inner * height));
    const Extended spanY = Divide(spanX * height, width);
    const Extended cx = (Extended{box.Left} + box.Right) / 2, cy = (Extended{box.Bottom} + box.Top) / 2;
    // Centres the box. The top bound derived from these three comes to cy + spanY / 2, up to
    // rounding.
    WriteWindow({StoreDouble(cx - spanX / 2), StoreDouble(cx + spanX / 2), StoreDouble(cy - spanY / 2)});
}

// Puts back the design's own texts for the window and the angles; the net and the undo stacks stay
// as they are.
void TViewGestures::ResetView()
{
    const TPanelInputs& design = DesignInputs();
    panel_.EditX1->SetText(design.X1);
    panel_.EditX2->SetText(design.X2);
    panel_.EditY1->SetText(design.Y1);
    panel_.SetY2(nullptr);
    {
        // The inner block gives the edits their handlers back before the drawing starts.
        THeldAngleChanges held(*panel_.SpinEditAlfa, *panel_.SpinEditBeta);
        panel_.SpinEditAlfa->SetText(design.Alfa);
        panel_.SpinEditBeta->SetText(design.Beta);
    }
    Draw();
}

// --- The net ---

void TViewGestures::SetShowNet(bool show)
{
    showNet_ = show;
    Draw();
}

void TViewGestures::SetShowSeam(bool show)
{
    showSeam_ = show;
    Draw();
}

// Records the net as it was before a change. The oldest entry goes once the depth is passed, and
// redo is emptied because its nets followed from a state now left.
void TViewGestures::PushUndo(const TNet& before)
{
    undo_.push_back(before);
    if (undo_.size() > kUndoDepth) undo_.pop_front();
    redo_.clear();
}

void TViewGestures::ChangeNet(const TNet& net)
{
    ReplaceNet(net);
    Draw();
}

// A running drag is closed first, so a half-moved point gets its own undo entry ahead of this one.
// Setting an equal net adds no entry and leaves redo alone.
void TViewGestures::ReplaceNet(const TNet& net)
{
    if (Dragging()) EndDrag();
    if (!(net == net_)) PushUndo(net_);
    SetNet(net);
}

// Records nothing for undo, which lets Undo, Redo and CancelDrag use it too.
void TViewGestures::SetNet(const TNet& net)
{
    net_ = net;
    // Room made here, not in a drawing: a drawing allocates nothing.
    kept_.Patches.FitTo(net_);
}

// Switching keeping off also drops what was kept so far.
void TViewGestures::SetKeeping(bool keep)
{
    keeping_ = keep;
    if (!keep) kept_.Drop();
}

void TViewGestures::ResetNet()
{
    ChangeNet(DesignNet());
}

// Ending the drag first records a point moved so far, so this undo takes back exactly that move
// and redo can bring it back.
void TViewGestures::Undo()
{
    if (Dragging()) EndDrag();
    if (undo_.empty()) return;
    // The top entry is copied into net_ before it is popped, since back() refers to the entry
    // inside the stack.
    redo_.push_back(net_);
    SetNet(undo_.back());
    undo_.pop_back();
    Draw();
}

// If ending the drag records a move, redo_ is emptied by it and there is nothing left to redo.
void TViewGestures::Redo()
{
    if (Dragging()) EndDrag();
    if (redo_.empty()) return;
    // PushUndo would empty redo_ here. The depth needs no test, as an undo had taken this entry's
    // place out of undo_ before.
    undo_.push_back(net_);
    SetNet(redo_.back());
    redo_.pop_back();
    Draw();
}

// Row and column are written only when a point is found.
bool TViewGestures::PickPoint(double X, double Y, int& row, int& column) const
{
    // The nearest by straight distance; on a tie the later point, whose marker lies on top.
    Extended best = 0;
    bool found = false;
    for (int r = 0; r < net_.Rows(); ++r)
        for (int c = 0; c < net_.Columns(); ++c) {
            TPixelPlace place;
            // A point that has no place in the picture cannot be picked.
            if (!NetPointPlace(view_, net_.At(r, c), place)) continue;
            const Extended dx = place.X - X, dy = place.Y - Y;
            // This first test is a square of kPickRadius each way, so a point near its corner
            // still counts although its straight distance is larger.
            if (std::abs(static_cast<double>(dx)) > kPickRadius || std::abs(static_cast<double>(dy)) > kPickRadius)
                continue;
            const Extended d = dx * dx + dy * dy;
            if (found && d > best) continue;
            best = d;
            found = true;
            row = r;
            column = c;
        }
    return found;
}

// Starts from the point as it was when the drag began, not from its last position, so rounding
// does not add up and Shift may be pressed or released midway. The move is measured from the
// marker's place, so the marker goes to the pointer even if it was gripped off centre.
void TViewGestures::MoveGrabbedPoint(TShiftState shift, double X, double Y)
{
    const TPoint3D P0 = drag_.NetBefore.At(drag_.Row, drag_.Column);
    TPixelPlace place0;
    if (!NetPointPlace(view_, P0, place0)) return;
    // The move wanted in the picture plane, in the drawn surface's units.
    const Extended dx = Divide(X - place0.X, view_.ScaleX), dy = Divide(place0.Y - Y, view_.ScaleY);
    const TPictureAxes axes = AxesOf(view_);
    const Extended netScale = Divide(1, kBasisScale); // the net moves 36 times as far as its picture
    TPoint3D P;
    if (shift.Shift) {
        // Along Z only: the nearest the pointer that Z's picture, (AxisImageZ.X, AxisImageZ.Y), allows.
        const Extended zx = axes.Right.Z, zy = axes.Up.Z, zz = zx * zx + zy * zy;
        // Z is seen end on and has no length in the picture, so no move along it could follow the
        // pointer.
        if (zz == 0) return;
        // Projects the wanted move onto Z's picture: for (0, 0.5) and a move of (0.3, 0.2) the
        // factor is 0.1 / 0.25 = 0.4, which shows as 0.2 upwards and leaves the sideways part out.
        P = Moved(P0, Divide(dx * zx + dy * zy, zz) * netScale, {0, 0, 1}, 0, {});
    } else {
        // Within the span of the picture's axes, so the depth along their cross product stays.
        const Extended g11 = Extended{Dot(axes.Right, axes.Right)}, g12 = Dot(axes.Right, axes.Up),
                       g22 = Dot(axes.Up, axes.Up), det = g11 * g22 - g12 * g12;
        // Solves g11 * a + g12 * b = dx and g12 * a + g22 * b = dy, so that a * Right + b * Up
        // shows as (dx, dy). With g11 = 1, g12 = 0, g22 = 0.5 and a move of (1, 1), a is 1 and b
        // is 2.
        const Extended a = Divide(dx * g22 - dy * g12, det), b = Divide(dy * g11 - dx * g12, det);
        P = Moved(P0, a * netScale, axes.Right, b * netScale, axes.Up);
    }
    // The net's size does not change, so SetNet is not needed, and undo is left to EndDrag, which
    // makes the whole drag one step.
    net_.At(drag_.Row, drag_.Column) = P;
    Draw();
}

// --- The pointer ---

void TViewGestures::MouseDown(TMouseButton button, TShiftState shift, double X, double Y)
{
    // A second button does not disturb a running drag, and the right one is left to the context
    // menu.
    if (Dragging() || button == TMouseButton::mbRight) return;
    // Gathered in a local and stored at the end, so an exception while reading the edits starts no
    // drag.
    TDrag drag;
    drag.X = X;
    drag.Y = Y;
    const bool left = button == TMouseButton::mbLeft;
    // A net point under the pointer comes first; Ctrl or a button other than the left pans, and a
    // plain left press elsewhere turns.
    if (left && !shift.Ctrl && showNet_ && PickPoint(X, Y, drag.Row, drag.Column)) {
        drag.Kind = TDragKind::Point;
        drag.NetBefore = net_;
    } else if (!left || shift.Ctrl) {
        drag.Kind = TDragKind::Pan;
        drag.Window = EditedWindow();
        drag.Grip = WorldAt(drag.Window, X, Y);
        // The texts are kept beside the numbers so that cancelling shows exactly what stood in the
        // edits before.
        drag.X1 = panel_.X1Text();
        drag.X2 = panel_.X2Text();
        drag.Y1 = panel_.Y1Text();
        drag.Y2 = panel_.EditY2->Text();
    } else {
        drag.Kind = TDragKind::Turn;
        drag.Alfa = panel_.AlfaValue();
        drag.Beta = panel_.BetaValue();
    }
    drag_ = std::move(drag);
}

void TViewGestures::MouseMove(TShiftState shift, double X, double Y)
{
    try {
        switch (drag_.Kind) {
        case TDragKind::None: return;
        case TDragKind::Turn: {
            // Measured from the press, not from the last event, so fractions of a degree are not
            // lost on the way. Dragging right by 15 degrees from 10 gives -5, which wraps to 355.
            const int alfa = WrapHorizontalAngle(int64_t{drag_.Alfa} - DragDegrees(X - drag_.X));
            const int beta = ClampVerticalAngle(int64_t{drag_.Beta} + DragDegrees(Y - drag_.Y));
            if (alfa == panel_.AlfaValue() && beta == panel_.BetaValue()) return;
            WriteAngles(alfa, beta);
            return Draw();
        }
        case TDragKind::Pan: {
            // The edits already hold a moved window, so the pointer is measured in the starting
            // one. If the grip was at 1 and the pointer is now over 1.5, the window moves by -0.5
            // and the gripped point follows the pointer.
            const TPoint2D g = WorldAt(drag_.Window, X, Y);
            const Extended dx = Extended{drag_.Grip.X} - g.X, dy = Extended{drag_.Grip.Y} - g.Y;
            const TWorldWindow& w = drag_.Window;
            WriteWindow({StoreDouble(w.X1 + dx), StoreDouble(w.X2 + dx), StoreDouble(w.Y1 + dy)});
            return Draw();
        }
        case TDragKind::Point: return MoveGrabbedPoint(shift, X, Y);
        }
    } catch (...) {
        // A point moved before the fault still gets its undo entry here.
        EndDrag(); // the fault is reported once; the state stays as the failing step left it
        throw;
    }
}

// The release of any button ends the drag; the last move has already drawn its result.
void TViewGestures::MouseUp(TMouseButton, TShiftState, double, double)
{
    if (Dragging()) EndDrag();
}

// A point brought back to where it started leaves no undo entry, and redo survives.
void TViewGestures::EndDrag()
{
    if (drag_.Kind == TDragKind::Point && !(drag_.NetBefore == net_)) PushUndo(drag_.NetBefore);
    drag_ = TDrag{};
}

// Restores the state from before the press, with no undo entry. The drag is moved out first, so
// drag_ is already empty while the edits are written and the picture is drawn.
void TViewGestures::CancelDrag()
{
    const TDrag drag = std::move(drag_);
    drag_ = TDrag{};
    switch (drag.Kind) {
    case TDragKind::None: return;
    case TDragKind::Turn: WriteAngles(drag.Alfa, drag.Beta); break;
    case TDragKind::Pan:
        panel_.EditX1->SetText(drag.X1);
        panel_.EditX2->SetText(drag.X2);
        panel_.EditY1->SetText(drag.Y1);
        panel_.EditY2->SetText(drag.Y2);
        break;
    case TDragKind::Point: SetNet(drag.NetBefore); break;
    }
    Draw();
}

void TViewGestures::MouseWheel(double delta, TShiftState, double X, double Y)
{
    // Finer wheels add up to notches; what is left over waits for the next turn.
    wheelRest_ += delta;
    // With a notch of 120, three turns of 50 give 0, 0 and then 1 notch with 30 left over; cutting
    // towards zero treats both directions alike.
    const double notches = std::trunc(wheelRest_ / kWheelNotch);
    wheelRest_ -= notches * kWheelNotch;
    try {
        // The clamp bounds both the conversion to int and the number of zoom steps from one event.
        Zoom(static_cast<int>(std::clamp(notches, -100.0, 100.0)), X, Y);
    } catch (...) {
        wheelRest_ = 0;
        throw;
    }
}

// The negated comparison also turns away a NaN. A scale of 2 halves the window and so doubles the
// picture about the pinch point.
void TViewGestures::Pinch(double scale, double X, double Y)
{
    if (!(scale > 0) || scale == 1 || !std::isfinite(scale)) return;
    ScaleWindowAbout(1, scale, X, Y);
    Draw();
}

// --- The keys and the windows ---

bool TViewGestures::KeyDown(TKeyCode key, TShiftState shift)
{
    // Returns true for a key that was used. Shift makes the arrow keys turn by the finer step.
    const int turn = shift.Shift ? kFineKeyTurn : kKeyTurn;
    const double centreX = view_.Image->Width() / 2.0, centreY = view_.Image->Height() / 2.0;
    switch (key) {
    // The arrows turn the way a drag in their direction does: left raises the horizontal angle, up
    // lowers the vertical one.
    case TKeyCode::Left: TurnBy(turn, 0); return true;
    case TKeyCode::Right: TurnBy(-turn, 0); return true;
    case TKeyCode::Up: TurnBy(0, -turn); return true;
    case TKeyCode::Down: TurnBy(0, turn); return true;
    case TKeyCode::Home: ResetView(); return true;
    // With no drag to cancel, Escape is reported as unused.
    case TKeyCode::Escape: if (!Dragging()) return false; CancelDrag(); return true;
    case TKeyCode::F: if (shift.Ctrl || shift.Alt) return false; FitView(); return true;
    case TKeyCode::F1: ShowMouseKeys(); return true;
    case TKeyCode::Plus: Zoom(1, centreX, centreY); return true;
    case TKeyCode::Minus: Zoom(-1, centreX, centreY); return true;
    case TKeyCode::Z: if (!shift.Ctrl) return false; shift.Shift ? Redo() : Undo(); return true;
    case TKeyCode::Y: if (!shift.Ctrl) return false; Redo(); return true;
    case TKeyCode::C: if (!shift.Ctrl || shift.Alt) return false; CopyPicture(); return true;
    case TKeyCode::F10: if (!shift.Shift) return false; menu_.Popup(*view_.Image, centreX, centreY); return true;
    case TKeyCode::Menu: menu_.Popup(*view_.Image, centreX, centreY); return true;
    case TKeyCode::Other: return false;
    }
    return false;
}

void TViewGestures::ShowControlPanel()
{
    panel_.SetVisible(true);
}

void TViewGestures::ShowMouseKeys()
{
    // The window is created at the first request and only shown again after that.
    if (mouseKeys_) mouseKeys_->SetVisible(true);
    else Application->CreateForm(mouseKeys_);
}

void TViewGestures::ShowSeamReport()
{
    if (seamReport_) seamReport_->SetVisible(true);
    else Application->CreateForm(seamReport_);
    // Filled at each request, because Drawn passes over a report that is not showing.
    seamReport_->ShowTableOf(net_);
}

// Brings what depends on the drawn state up to date: an open report's table, and the shell's link
// fragment where it has an address.
void TViewGestures::Drawn()
{
    if (seamReport_ && seamReport_->Showing()) seamReport_->ShowTableOf(net_);
    if (TShell* shell = Shell(); shell && shell->HasAddress()) shell->ShowFragment(LinkFragment(LinkState()));
}
