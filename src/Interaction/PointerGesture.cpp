#include "Interaction/PointerGesture.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/NetHistory.h"
#include "Interaction/ContinuityLab.h"
#include "Overlays/NetOverlay.h"
#include "Overlays/SeamOverlay.h"
#include "platform/convert.h"

#include <algorithm>
#include <cmath>

int DragDegrees(double offset)
{
    // Far beyond any screen, and inside int whatever a toolkit reports.
    const double degrees = std::trunc(std::clamp(offset, -1e6, 1e6) / TPointerGesture::kPixelsPerDegree);
    return static_cast<int>(degrees);
}

namespace {

// The rows of the projection: the picture's x and y axes in model space.
struct TPictureAxes {
    TPoint3D Right, Up;
};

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

// Returns whether one of rows x columns points lies within radius pixels of (X, Y) in both
// directions, and sets (row, column) to the nearest by straight distance, on a tie the later
// point, whose marker lies on top; placeOf(r, c, place) projects a point, false when it cannot.
template <class PlaceOf>
bool NearestWithin(int rows, int columns, PlaceOf placeOf, double radius, double X, double Y, int& row, int& column)
{
    Extended best = 0;
    bool found = false;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            TPixelPlace place;
            if (!placeOf(r, c, place)) continue;
            const Extended dx = place.X - X, dy = place.Y - Y;
            if (std::abs(static_cast<double>(dx)) > radius || std::abs(static_cast<double>(dy)) > radius) continue;
            const Extended d = dx * dx + dy * dy;
            if (found && d > best) continue;
            best = d;
            found = true;
            row = r;
            column = c;
        }
    return found;
}

} // namespace

bool TPointerGesture::PickPoint(double X, double Y, int& row, int& column) const
{
    const TNet& net = history_.Net();
    const auto placeOf = [&](int r, int c, TPixelPlace& place) { return NetPointPlace(view_, net.At(r, c), place); };
    return NearestWithin(net.Rows(), net.Columns(), placeOf, kPickRadius, X, Y, row, column);
}

bool TPointerGesture::PickBezierPoint(double X, double Y, int& row, int& column) const
{
    const TBezierNet* bezier = lab_.ShownSecondBezier();
    if (!bezier) return false;
    const auto placeOf = [&](int i, int j, TPixelPlace& place) {
        return view_.TryPlaceOf(bezier->B[static_cast<size_t>(i)][static_cast<size_t>(j)], place);
    };
    return NearestWithin(4, 4, placeOf, kPickRadius, X, Y, row, column);
}

std::optional<TPoint3D> TPointerGesture::DraggedTo(const TPoint3D& P0, const TPixelPlace& place0, Extended unscale,
                                                   TShiftState shift, double X, double Y) const
{
    // The move wanted in the picture plane, in the drawn surface's units.
    const Extended dx = Divide(X - place0.X, view_.ScaleX), dy = Divide(place0.Y - Y, view_.ScaleY);
    const TPictureAxes axes = AxesOf(view_);
    if (shift.Shift) {
        // Along Z only: the nearest the pointer that Z's picture, (AxisImageZ.X, AxisImageZ.Y), allows.
        const Extended zx = axes.Right.Z, zy = axes.Up.Z, zz = zx * zx + zy * zy;
        if (zz == 0) return std::nullopt;
        return Moved(P0, Divide(dx * zx + dy * zy, zz) * unscale, {0, 0, 1}, 0, {});
    }
    // Within the span of the picture's axes, so the depth along their cross product stays.
    const Extended g11 = Extended{Dot(axes.Right, axes.Right)}, g12 = Dot(axes.Right, axes.Up),
                   g22 = Dot(axes.Up, axes.Up), det = g11 * g22 - g12 * g12;
    const Extended a = Divide(dx * g22 - dy * g12, det), b = Divide(dy * g11 - dx * g12, det);
    return Moved(P0, a * unscale, axes.Right, b * unscale, axes.Up);
}

void TPointerGesture::MoveGrabbedPoint(TShiftState shift, double X, double Y)
{
    const TPoint3D P0 = drag_.NetBefore.At(drag_.Row, drag_.Column);
    TPixelPlace place0;
    if (!NetPointPlace(view_, P0, place0)) return;
    const Extended netScale = Divide(1, kBasisScale); // the net moves 36 times as far as its picture
    const std::optional<TPoint3D> P = DraggedTo(P0, place0, netScale, shift, X, Y);
    if (!P) return;
    history_.NetInPlace().At(drag_.Row, drag_.Column) = *P;
    window_.Draw();
}

void TPointerGesture::MoveGrabbedBezierPoint(TShiftState shift, double X, double Y)
{
    const TPoint3D P0 = drag_.BezierStart;
    TPixelPlace place0;
    if (!view_.TryPlaceOf(P0, place0)) return;
    const std::optional<TPoint3D> P = DraggedTo(P0, place0, 1, shift, X, Y); // drawn as it is
    if (!P) return;
    // The point's move by hand from the press, added to what it was moved by then.
    TBreakSettings settings = drag_.BreakBefore.value_or(TBreakSettings{});
    TPoint3D& m = settings.Moves[static_cast<size_t>(drag_.Row)][static_cast<size_t>(drag_.Column)];
    m = {StoreDouble(Extended{m.X} + (Extended{P->X} - P0.X)), StoreDouble(Extended{m.Y} + (Extended{P->Y} - P0.Y)),
         StoreDouble(Extended{m.Z} + (Extended{P->Z} - P0.Z))};
    history_.SetBreakInPlace(settings);
    window_.Draw();
}

void TPointerGesture::MouseDown(TMouseButton button, TShiftState shift, double X, double Y)
{
    if (Dragging() || button == TMouseButton::mbRight) return;
    TDrag drag;
    drag.X = X;
    drag.Y = Y;
    const bool left = button == TMouseButton::mbLeft;
    if (left && !shift.Ctrl && modes_.ShowNet && PickPoint(X, Y, drag.Row, drag.Column)) {
        drag.Kind = TDragKind::Point;
        drag.NetBefore = history_.Net();
    } else if (left && !shift.Ctrl && PickBezierPoint(X, Y, drag.Row, drag.Column)) {
        // The net is drawn over the Bézier nets: its points are picked first.
        drag.Kind = TDragKind::BezierPoint;
        drag.BezierStart = lab_.ShownSecondBezier()->B[static_cast<size_t>(drag.Row)][static_cast<size_t>(drag.Column)];
        drag.BreakBefore = history_.Break();
    } else {
        const bool pan = !left || shift.Ctrl;
        drag.Kind = pan ? TDragKind::Pan : TDragKind::Turn;
        drag.Window = window_.EditedWindow();
        if (pan) drag.Grip = window_.WorldAt(drag.Window, X, Y);
        drag.X1 = panel_.X1Text();
        drag.X2 = panel_.X2Text();
        drag.Y1 = panel_.Y1Text();
        drag.Y2 = panel_.EditY2->Text();
        drag.Alfa = panel_.AlfaValue();
        drag.Beta = panel_.BetaValue();
    }
    drag_ = std::move(drag);
    ShowCursor(shift, X, Y);
}

void TPointerGesture::ShowCursor(TShiftState shift, double X, double Y)
{
    int row = 0, column = 0;
    TCursor cursor = TCursor::Default;
    if (drag_.Kind == TDragKind::Point || drag_.Kind == TDragKind::BezierPoint) cursor = TCursor::Move;
    else if (!Dragging() && !shift.Ctrl &&
             ((modes_.ShowNet && PickPoint(X, Y, row, column)) || PickBezierPoint(X, Y, row, column)))
        cursor = TCursor::Grab;
    view_.Image->SetCursor(cursor);
}

void TPointerGesture::MouseMove(TShiftState shift, double X, double Y)
{
    if (Dragging() && (std::abs(X - drag_.X) >= 1 || std::abs(Y - drag_.Y) >= 1)) drag_.Moved = true;
    try {
        switch (drag_.Kind) {
        case TDragKind::None: return ShowCursor(shift, X, Y);
        case TDragKind::Turn: {
            const int alfa = WrapHorizontalAngle(int64_t{drag_.Alfa} - DragDegrees(X - drag_.X));
            const int beta = ClampVerticalAngle(int64_t{drag_.Beta} + DragDegrees(Y - drag_.Y));
            if (alfa == panel_.AlfaValue() && beta == panel_.BetaValue()) return;
            window_.WriteTurn(drag_.Window, drag_.Alfa, drag_.Beta, alfa, beta);
            return window_.Draw();
        }
        case TDragKind::Pan: {
            const TPoint2D g = window_.WorldAt(drag_.Window, X, Y);
            const Extended dx = Extended{drag_.Grip.X} - g.X, dy = Extended{drag_.Grip.Y} - g.Y;
            const TWorldWindow& w = drag_.Window;
            window_.WriteWindow({StoreDouble(w.X1 + dx), StoreDouble(w.X2 + dx), StoreDouble(w.Y1 + dy)});
            return window_.Draw();
        }
        case TDragKind::Point: return MoveGrabbedPoint(shift, X, Y);
        case TDragKind::BezierPoint: return MoveGrabbedBezierPoint(shift, X, Y);
        }
    } catch (...) {
        EndDrag(); // the fault is reported once; the state stays as the failing step left it
        throw;
    }
}

void TPointerGesture::MouseUp(TMouseButton button, TShiftState shift, double X, double Y)
{
    if (!Dragging()) return;
    const bool click = drag_.Kind == TDragKind::Turn && button == TMouseButton::mbLeft && !drag_.Moved &&
                       std::abs(X - drag_.X) < 1 && std::abs(Y - drag_.Y) < 1;
    EndDrag();
    if (click && modes_.ShowSeam) ClickSeam(X, Y);
    ShowCursor(shift, X, Y);
}

void TPointerGesture::ClickSeam(double X, double Y)
{
    const TSeamOverlayStyle near = SeamNear(view_, history_.Net(), X, Y, kPickRadius);
    if (!near.Chosen) return;
    lab_.ChooseOrLetGo({near.Family == 0 ? TSeamFamily::Rows : TSeamFamily::Columns, {near.Row, near.Column}});
    window_.Draw();
}

void TPointerGesture::EndDrag()
{
    if (drag_.Kind == TDragKind::Point && !(drag_.NetBefore == history_.Net())) history_.PushUndo(drag_.NetBefore);
    if (drag_.Kind == TDragKind::BezierPoint && drag_.BreakBefore != history_.Break()) history_.PushBreakUndo(drag_.BreakBefore);
    drag_ = TDrag{};
    view_.Image->SetCursor(TCursor::Default); // until the next move says what lies under the pointer
}

void TPointerGesture::CancelDrag()
{
    const TDrag drag = std::move(drag_);
    drag_ = TDrag{};
    view_.Image->SetCursor(TCursor::Default); // until the next move says what lies under the pointer
    switch (drag.Kind) {
    case TDragKind::None: return;
    case TDragKind::Turn:
        window_.WriteAngles(drag.Alfa, drag.Beta);
        // A turn about the model moved the window too.
        if (panel_.X1Text() != drag.X1 || panel_.X2Text() != drag.X2 || panel_.Y1Text() != drag.Y1) RestoreWindowTexts(drag);
        break;
    case TDragKind::Pan: RestoreWindowTexts(drag); break;
    case TDragKind::Point: history_.Restore(drag.NetBefore); break;
    case TDragKind::BezierPoint: history_.SetBreakInPlace(drag.BreakBefore); break;
    }
    window_.Draw();
}

void TPointerGesture::RestoreWindowTexts(const TDrag& drag)
{
    panel_.EditX1->SetText(drag.X1);
    panel_.EditX2->SetText(drag.X2);
    panel_.EditY1->SetText(drag.Y1);
    panel_.EditY2->SetText(drag.Y2);
}

void TPointerGesture::MouseWheel(double delta, TShiftState, double X, double Y)
{
    // Finer wheels add up to notches; what is left over waits for the next turn.
    wheelRest_ += delta;
    const double notches = std::trunc(wheelRest_ / kWheelNotch);
    wheelRest_ -= notches * kWheelNotch;
    try {
        window_.Zoom(static_cast<int>(std::clamp(notches, -100.0, 100.0)), X, Y);
    } catch (...) {
        wheelRest_ = 0;
        throw;
    }
}

void TPointerGesture::Pinch(double scale, double X, double Y)
{
    if (!(scale > 0) || scale == 1 || !std::isfinite(scale)) return;
    window_.ScaleWindowAbout(1, scale, X, Y);
    window_.Draw();
}
