// The view: its world window and its viewing angles, as the panel's edits hold them, and what it
// shows over the patches. The turn, the zoom, Fit view and Reset view write the edits as a user
// typing would, and each draws at most once, as Start draws.
#pragma once

#include "Graph3d_2005/Points.h"
#include "Shading/Shading.h"

#include <cstdint>

class TControl_Panel;
class TDraw3D;
class TNetHistory;

// A world window as the edits hold it, read as Start reads it.
struct TWorldWindow {
    double X1 = 0, X2 = 0, Y1 = 0;
};

// What the view shows over the patches, and how it draws the surface.
struct TViewModes {
    bool ShowNet = false;
    bool ShowSeam = false;
    bool ShowLegend = false; // the legend in the upper right corner
    bool ShowAxes = false;   // the X, Y, Z triad in the lower left corner and the first patch's u, v
    // The surface's mode and settings; it draws through the panel's Surface(), asked of a const document.
    mutable TShading Shading;
};

class TViewWindow {
public:
    // The scale of one wheel notch (or one + or - key) of the world window.
    static constexpr double kZoomStep = 1.25;
    // The margin of Fit view on each side, as a part of the picture's width and height.
    static constexpr double kFitMargin = 0.05;

    // panel holds the edits; Fit view measures the net of history, and its points while modes show them.
    TViewWindow(TControl_Panel& panel, TDraw3D& view, const TNetHistory& history, const TViewModes& modes)
        : panel_(panel), view_(view), history_(history), modes_(modes)
    {
    }

    // Returns the world window the edits hold, read as Start reads them.
    TWorldWindow EditedWindow() const;
    // Returns the picture-plane point at picture place (X, Y) in window: the inverse of the
    // world-to-pixel mapping that a drawing of that window sets.
    TPoint2D WorldAt(const TWorldWindow& window, double X, double Y) const;
    // Writes window into the edits, and the derived top bound, drawing nothing.
    void WriteWindow(const TWorldWindow& window);
    // Writes both angles into their edits, drawing nothing.
    void WriteAngles(int alfa, int beta);
    // Scales the world window by times / over about picture place (X, Y) and writes it.
    void ScaleWindowAbout(double times, double over, double X, double Y);
    // Writes the world window of Fit view into the edits, drawing nothing.
    void FitWindow();
    // Returns whether any of what is drawn (as Fit view measures it) falls within the world
    // window the edits hold.
    bool ShowsDrawn();

    // Sets the world window so that everything drawn fits with the margin, centred; draws.
    void FitView();
    // Sets the angles and the world window to the design inputs; draws.
    void ResetView();
    // Zooms by `steps` notches about picture place (X, Y): positive closer, negative farther.
    void Zoom(int steps, double X, double Y);
    // Turns by dAlfa and dBeta degrees, with the turn's wrap and limits.
    void TurnBy(int dAlfa, int dBeta);
    // Draws as Start does.
    void Draw();

private:
    // The picture-plane box around everything drawn.
    struct TPictureBox;
    // Returns the box around the patches' evaluated points and, while shown, the net's points.
    TPictureBox DrawnBox();

    TControl_Panel& panel_;
    TDraw3D& view_;
    const TNetHistory& history_;
    const TViewModes& modes_;
};

// Returns the angle v brought into 1..360: ((v - 1) mod 360) + 1.
int WrapHorizontalAngle(int64_t v);
// Returns the vertical angle v kept within 1..179.
int ClampVerticalAngle(int64_t v);
