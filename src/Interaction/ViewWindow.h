// The view: its world window and its viewing angles, as the panel's edits hold them, and what it
// shows over the patches. The turn, the zoom, Fit view and Reset view write the edits as a user
// typing would, and each draws at most once, as Start draws.
#pragma once

#include "Graph3d_2005/Points.h"
#include "Shading/Shading.h"

#include <cstdint>
#include <string>

class TControl_Panel;
class TDraw3D;
class TNetHistory;

// A picture's width and height in pixels.
struct TPictureSize {
    int32_t Width = 0, Height = 0;
    bool operator==(const TPictureSize&) const = default;
};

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
    // Turns by dAlfa and dBeta degrees, with the turn's wrap and limits (about the model while
    // TurnsAboutModel holds).
    void TurnBy(int dAlfa, int dBeta);
    // Returns whether a turn by the pointer or the arrow keys keeps the middle of the surface's
    // box (SurfaceMiddle) at its place in the picture ("Turn about the model").
    bool TurnsAboutModel() const { return aboutModel_; }
    // Makes the turns keep the surface's middle in its place, or turn about the world's origin; draws nothing.
    void SetTurnAboutModel(bool on) { aboutModel_ = on; }
    // Writes the angles alfa and beta of a turn from alfa0 and beta0 in window; turning about the
    // model, also window moved in the picture plane by as much as the surface's middle moves, so
    // that the middle keeps its place (bounds written as the shortest texts that read back).
    // Draws nothing.
    void WriteTurn(const TWorldWindow& window, int alfa0, int beta0, int alfa, int beta);
    // Sets middle to the middle of the box around the surface's points in model space (the
    // points the drawing evaluates, as Fit view measures them); returns whether the net has any.
    bool SurfaceMiddle(TPoint3D& middle);
    // Draws as Start does.
    void Draw();

    // --- Picture follows the window ---
    // Returns whether the picture follows the view's client size (off at first: the design 500 x 505).
    bool PictureFollows() const { return follows_; }
    // Makes the picture follow the view's client size, or go back to the design size; the
    // picture takes its size at once and, once something was drawn, is drawn again.
    void SetPictureFollows(bool follows);
    // The same, drawing nothing (a white picture where a drawing was); returns whether a
    // drawing is due.
    bool SetPictureFollowsQuietly(bool follows);
    // The view's client size changed: while the picture follows, the picture takes it.
    void ClientResized();
    // Returns the picture's size that the view's client size gives while the picture follows:
    // each side limited to kSmallestPictureSide..kLargestPictureSide.
    static TPictureSize FollowedSize(int clientWidth, int clientHeight);
    // Returns window, shown on a picture from x from, widened or narrowed about its middle for a
    // picture of size to, so that one pixel spans as much of the picture plane as before.
    static TWorldWindow WindowAtSize(const TWorldWindow& window, TPictureSize from, TPictureSize to);
    // Something was drawn: a change of the picture's size draws again from now on.
    void NoteDrawn() { drawn_ = true; }

private:
    // Gives the view a fresh white picture of size. Once something was drawn, the world window is
    // widened or narrowed about its middle, written into the edits, and drawn; before, the edits
    // keep their window (only the derived top bound follows). Returns whether a drawing is due.
    bool ResizePicture(TPictureSize size);

    // The picture-plane box around everything drawn.
    struct TPictureBox;
    // Returns the box around the patches' evaluated points and, while shown, the net's points.
    TPictureBox DrawnBox();

    TControl_Panel& panel_;
    TDraw3D& view_;
    const TNetHistory& history_;
    const TViewModes& modes_;
    bool aboutModel_ = false;
    bool follows_ = false, drawn_ = false;
    // The window the picture's changes of size start from: the edits' texts and the picture's
    // size when a change of size first found them (each change is worked out from this, so
    // the design size again gives these texts again); and the texts the last change wrote.
    struct TSizedWindow {
        std::string X1, X2, Y1;
        TPictureSize Size;
    };
    TSizedWindow anchor_;
    std::string writtenX1_, writtenX2_, writtenY1_;
};

// Returns the angle v brought into 1..360: ((v - 1) mod 360) + 1.
int WrapHorizontalAngle(int64_t v);
// Returns the vertical angle v kept within 1..179.
int ClampVerticalAngle(int64_t v);
