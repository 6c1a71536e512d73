// The pointer's gestures on the picture: a drag in progress (turn, pan, a net point moved, or
// one of the continuity lab's second patch's Bézier points, which breaks the join), the wheel
// and the pinch. Each event draws at most once, as Start draws; a point moved is one change
// Undo takes back, kept at the release.
#pragma once

#include "Continuity/JoinBreak.h"
#include "ControlPanel/Net.h"
#include "Interaction/ViewWindow.h"
#include "platform/forms.h"

#include <optional>
#include <string>

class TContinuityLab;
class TControl_Panel;
class TDraw3D;
class TNetHistory;

class TPointerGesture {
public:
    // Pixels per degree of the turn: the angle follows the pointer by its offset over this, rounded toward zero.
    static constexpr int kPixelsPerDegree = 2;
    // A point is grabbed within this many pixels of its place, in x and in y.
    static constexpr double kPickRadius = 5;

    // The drag writes the panel's edits through window and moves the points of history's net
    // while modes show the net; a click on a seam shown chooses it in lab.
    TPointerGesture(TControl_Panel& panel, TDraw3D& view, TViewWindow& window, TNetHistory& history, const TViewModes& modes,
                    TContinuityLab& lab)
        : panel_(panel), view_(view), window_(window), history_(history), modes_(modes), lab_(lab)
    {
    }

    // Returns whether a drag (turn, pan or point) is in progress.
    bool Dragging() const { return drag_.Kind != TDragKind::None; }
    // Ends the drag in progress where it is: a moved point becomes one change Undo takes back.
    void EndDrag();
    // Puts everything back as it was at the press of the drag in progress and draws.
    void CancelDrag();

    // The handlers bound to the picture; each also sets the picture's cursor (ShowCursor).
    void MouseDown(TMouseButton button, TShiftState shift, double X, double Y);
    void MouseMove(TShiftState shift, double X, double Y);
    void MouseUp(TMouseButton button, TShiftState shift, double X, double Y);
    void MouseWheel(double delta, TShiftState shift, double X, double Y);
    void Pinch(double scale, double X, double Y);

private:
    enum class TDragKind { None, Turn, Pan, Point, BezierPoint };
    struct TDrag {
        TDragKind Kind = TDragKind::None;
        double X = 0, Y = 0; // the press
        int Alfa = 0, Beta = 0; // the angles at the press
        std::string X1, X2, Y1, Y2; // the edits' texts at the press
        TWorldWindow Window; // the world window at the press (a pan's and a turn's)
        TPoint2D Grip; // the picture-plane point under the pointer at the press
        int Row = 0, Column = 0; // the grabbed point
        TNet NetBefore{0, 0}; // the net at the press
        TPoint3D BezierStart; // the grabbed Bézier point (Row, Column) as drawn at the press
        std::optional<TBreakSettings> BreakBefore; // the lab's break at the press
        bool Moved = false; // whether the pointer left the press's pixel
    };

    // A press and release without moving, with the seam shown: chooses the seam nearest (X, Y)
    // within kPickRadius pixels, or, on the seam chosen, no seam; draws where the choice changed.
    void ClickSeam(double X, double Y);

    // Writes back the window edits' texts at drag's press, drawing nothing.
    void RestoreWindowTexts(const TDrag& drag);
    // Shows on the picture what a press at (X, Y) would do: a grab hand over a net point (or a
    // shown Bézier point) that it would take, the move cross while a point is dragged, the
    // default elsewhere.
    void ShowCursor(TShiftState shift, double X, double Y);
    void MoveGrabbedPoint(TShiftState shift, double X, double Y);
    void MoveGrabbedBezierPoint(TShiftState shift, double X, double Y);
    // Returns where the drag to (X, Y) takes P0, drawn at place0 and moving unscale times as far
    // as its picture, by the drag's rule (within the picture's axes, or along Z with Shift); none
    // where Z has no picture.
    std::optional<TPoint3D> DraggedTo(const TPoint3D& P0, const TPixelPlace& place0, Extended unscale, TShiftState shift,
                                      double X, double Y) const;
    bool PickPoint(double X, double Y, int& row, int& column) const;
    // Picks the shown Bézier point of the lab's second patch nearest (X, Y) within kPickRadius.
    bool PickBezierPoint(double X, double Y, int& row, int& column) const;

    TControl_Panel& panel_;
    TDraw3D& view_;
    TViewWindow& window_;
    TNetHistory& history_;
    const TViewModes& modes_;
    TContinuityLab& lab_;
    TDrag drag_;
    double wheelRest_ = 0;
};

// Returns the offset of a drag in pixels as degrees: halved, rounded toward zero.
int DragDegrees(double offset);
