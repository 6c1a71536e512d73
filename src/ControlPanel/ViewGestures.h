// The view made direct: the picture turned by dragging, zoomed with the wheel, panned, fitted,
// the keys, the context menu, and the current net shown and its points moved, with undo.
//
// Every rule of these gestures lives here; the backends only deliver the picture's pointer,
// wheel and key events to the models' entry points (TImage, TForm::KeyDown, TPopupMenu), which
// run the handlers below inside the form's Dispatch. The gestures change the panel's edits as a
// user typing would, and each event draws at most once, as Start draws.
#pragma once

#include "KeptDrawing.h"
#include "Net.h"
#include "ViewLink.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/shell.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class TControl_Panel;
class TDraw3D;
class TMouseKeys_Form;
class TSeamReport_Form;
struct PictureFormat;

// The menu's captions. The first six keep their places from the top and the last two theirs
// from the bottom; Show seam, Seam report, the files (ViewFiles.h) and, on the page, Copy link
// (ViewLink.h) come between them.
inline constexpr const char* kShowNetCaption = "Show control net";
inline constexpr const char* kFitViewCaption = "Fit view";
inline constexpr const char* kResetViewCaption = "Reset view";
inline constexpr const char* kUndoCaption = "Undo";
inline constexpr const char* kRedoCaption = "Redo";
inline constexpr const char* kResetNetCaption = "Reset net";
inline constexpr const char* kControlPanelCaption = "Control panel";
inline constexpr const char* kMouseKeysCaption = "Mouse and keys\u2026";
inline constexpr const char* kShowSeamCaption = "Show seam";
inline constexpr const char* kSeamReportCaption = "Seam report\u2026";

// A world window as the edits hold it, read as Start reads it.
struct TWorldWindow {
    double X1 = 0, X2 = 0, Y1 = 0;
};

class TViewGestures {
public:
    // Pixels per degree of the turn: the angle follows the pointer by its offset over this, rounded toward zero.
    static constexpr int kPixelsPerDegree = 2;
    // The scale of one wheel notch (or one + or - key) of the world window.
    static constexpr double kZoomStep = 1.25;
    // The margin of Fit view on each side, as a part of the picture's width and height.
    static constexpr double kFitMargin = 0.05;
    // A point is grabbed within this many pixels of its place, in x and in y.
    static constexpr double kPickRadius = 5;
    // The number of net changes that Undo can take back.
    static constexpr size_t kUndoDepth = 100;
    // The turn of one arrow key, and with Shift.
    static constexpr int kKeyTurn = 5, kFineKeyTurn = 1;

    // Binds the handlers of view's picture, its keys and its menu; panel holds the edits.
    TViewGestures(TControl_Panel& panel, TDraw3D& view);
    ~TViewGestures();
    TViewGestures(const TViewGestures&) = delete;
    TViewGestures& operator=(const TViewGestures&) = delete;

    // Returns the current net.
    const TNet& Net() const { return net_; }
    // Returns whether the view shows the current net.
    bool ShowNet() const { return showNet_; }
    // Returns whether the view shows the seams and their curvature combs.
    bool ShowSeam() const { return showSeam_; }
    // Returns the context menu.
    TPopupMenu& Menu() { return menu_; }
    // Returns the number of changes Undo, and Redo, can take back or bring again.
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }
    // Returns whether a drag (turn, pan or point) is in progress.
    bool Dragging() const { return drag_.Kind != TDragKind::None; }
    // Returns the "Mouse and keys" window, once it has been opened.
    TMouseKeys_Form* MouseKeysForm() const { return mouseKeys_; }
    // Returns what the drawings of the current net keep for the next, or null while keeping is
    // off (every drawing from scratch).
    TKeptDrawing* Kept() { return keeping_ ? &kept_ : nullptr; }
    // Keeps results from one drawing for the next (on from the start), or not; off drops them.
    void SetKeeping(bool keep);
    // Drops whatever is kept: the next drawing starts from scratch.
    void DropKept() { kept_.Drop(); }

    // The commands of the menu and the keys; each draws once where it changes what is drawn.
    // Shows or hides the net and draws as Start does.
    void SetShowNet(bool show);
    // Shows or hides the net from the next drawing on, drawing nothing now (the renderer's --show-net).
    void SetShowNetQuietly(bool show) { showNet_ = show; }
    // Shows or hides the seams and their combs and draws as Start does.
    void SetShowSeam(bool show);
    // Shows or hides the seams from the next drawing on, drawing nothing now (the renderer's --show-seam).
    void SetShowSeamQuietly(bool show) { showSeam_ = show; }
    // Replaces the current net from the next drawing on, drawing nothing and keeping no undo
    // step (the renderer's --net).
    void SetNetQuietly(const TNet& net) { SetNet(net); }
    // Sets the world window so that everything drawn fits with the margin, centred; draws.
    void FitView();
    // Sets the angles and the world window to the design inputs; draws.
    void ResetView();
    // Replaces the current net (a change Undo can take back); draws.
    void ChangeNet(const TNet& net);
    // Restores the design net; draws.
    void ResetNet();
    // Takes back the last net change, or brings back the last one taken back; draws.
    void Undo();
    void Redo();
    // Zooms by `steps` notches about picture place (X, Y): positive closer, negative farther.
    void Zoom(int steps, double X, double Y);
    // Turns by dAlfa and dBeta degrees, with the turn's wrap and limits.
    void TurnBy(int dAlfa, int dBeta);
    // Puts everything back as it was at the press of the drag in progress and draws.
    void CancelDrag();
    // Shows the panel again.
    void ShowControlPanel();
    // Opens the "Mouse and keys" window.
    void ShowMouseKeys();

    // --- Files, the seam report and the link (ViewFiles.cpp, SeamReport.cpp, ViewLink.cpp) ---
    // Without a window system (no backend) the commands that ask the user do nothing. The
    // answers of the window system's dialogs come back as entry points: run inside the view's
    // Dispatch, dropped while the error box is open, whether they come during the call or later.
    // Asks for a net file (Load net…) and loads the one chosen as OpenNet does.
    void LoadNet();
    // Loads the net of file: refused, the error box says why and nothing else changes; taken, it
    // becomes the current net as one change Undo takes back and the view is fit to it, drawn once.
    void OpenNet(const TChosenFile& file);
    // Loads the first net file (.cpt, in any case) among files dropped on the picture; a drop
    // without one: the error box.
    void FilesDropped(const std::vector<TChosenFile>& files);
    // Starts with the net of the file that the first of the program's arguments names, as
    // OpenNet loads it; more arguments: the error box names those ignored. None: nothing happens.
    void OpenStartArguments(const std::vector<std::string>& arguments);
    // Asks for a name (Save net…) and writes the current net there, or offers it as a download.
    void SaveNet();
    // Asks for a name (Save picture…) and writes PictureFile of the format its extension names
    // there, or offers it as a download; a name without a picture extension: the error box.
    void SavePicture();
    // Returns the bytes that patchjoin-render writes in format for the current state: the
    // current state drawn once more, watched as the renderer watches it.
    std::string PictureFile(const PictureFormat& format);
    // Puts the picture shown on the clipboard (Copy picture, Ctrl+C).
    void CopyPicture();
    // Puts the page's address, which holds the state in its fragment, on the clipboard (Copy link).
    void CopyLink();
    // Opens the "Seam report" window with the current net's seam table, or shows it again.
    void ShowSeamReport();
    // Returns the "Seam report" window, once it has been opened.
    TSeamReport_Form* SeamReportForm() const { return seamReport_; }
    // Returns the state that a link holds now.
    TLinkState LinkState() const;
    // Restores the state that a link's fragment holds and draws once; each malformed part is
    // left out with one line on the console. A leading "#" is skipped; an empty fragment changes nothing. A net that differs
    // from the current one is a change Undo takes back. Bound to Application->OnOpenLink.
    void OpenLink(const std::string& fragment);
    // Brings the open seam report and the page's address up to date; runs after every drawing.
    void Drawn();

    // Returns the world window the edits hold, read as Start reads them.
    TWorldWindow EditedWindow() const;
    // Returns the picture-plane point at picture place (X, Y) in window: the inverse of the
    // world-to-pixel mapping that a drawing of that window sets.
    TPoint2D WorldAt(const TWorldWindow& window, double X, double Y) const;

    // The handlers bound to the picture and the view's keys.
    void MouseDown(TMouseButton button, TShiftState shift, double X, double Y);
    void MouseMove(TShiftState shift, double X, double Y);
    void MouseUp(TMouseButton button, TShiftState shift, double X, double Y);
    void MouseWheel(double delta, TShiftState shift, double X, double Y);
    void Pinch(double scale, double X, double Y);
    bool KeyDown(TKeyCode key, TShiftState shift);

private:
    enum class TDragKind { None, Turn, Pan, Point };
    struct TDrag {
        TDragKind Kind = TDragKind::None;
        double X = 0, Y = 0; // the press
        int Alfa = 0, Beta = 0; // the angles at the press
        std::string X1, X2, Y1, Y2; // the edits' texts at the press
        TWorldWindow Window; // the world window at the press
        TPoint2D Grip; // the picture-plane point under the pointer at the press
        int Row = 0, Column = 0; // the grabbed point
        TNet NetBefore{0, 0}; // the net at the press
    };

    // The picture-plane box around everything drawn.
    struct TPictureBox {
        double Left = std::numeric_limits<double>::infinity(), Right = -Left, Bottom = Left, Top = -Left;
    };

    // Returns the box around the patches' evaluated points and, while shown, the net's points.
    TPictureBox DrawnBox();
    // Writes the world window of Fit view into the edits, drawing nothing.
    void FitWindow();
    // Makes net the current net as one change Undo takes back, drawing nothing.
    void ReplaceNet(const TNet& net);
    // Returns the window system's services, or null without one.
    TShell* Shell() const;
    // Returns handler as an entry point of the view: run inside its Dispatch, dropped while the error box is open.
    template <class T>
    std::function<void(const T&)> Entry(std::function<void(const T&)> handler);
    // Writes the net to the file called name or offers it as a download of that name.
    void SaveNetAs(const std::string& name);
    // Writes the picture to the file called name or offers it as a download of that name.
    void SavePictureAs(const std::string& name);
    // Writes the state into the edits and the overlays and makes its net current, drawing nothing.
    void SetLinkState(const TLinkState& state);
    void BindHandlers();
    void BuildMenu();
    void Draw();
    void PushUndo(const TNet& before);
    // Makes net the current net (drawing nothing), with room kept for its patches.
    void SetNet(const TNet& net);
    void WriteWindow(const TWorldWindow& window);
    void WriteAngles(int alfa, int beta);
    // Scales the world window by times / over about picture place (X, Y) and writes it.
    void ScaleWindowAbout(double times, double over, double X, double Y);
    void MoveGrabbedPoint(TShiftState shift, double X, double Y);
    bool PickPoint(double X, double Y, int& row, int& column) const;
    void EndDrag();

    TControl_Panel& panel_;
    TDraw3D& view_;
    TNet net_;
    // What the drawings of net_ keep for the next, room made for its patches whenever it changes size.
    TKeptDrawing kept_;
    bool keeping_ = true;
    bool showNet_ = false;
    bool showSeam_ = false;
    std::deque<TNet> undo_, redo_;
    TDrag drag_;
    double wheelRest_ = 0;
    TPopupMenu menu_;
    TMouseKeys_Form* mouseKeys_ = nullptr;
    TSeamReport_Form* seamReport_ = nullptr;
};

// Returns the angle v brought into 1..360: ((v - 1) mod 360) + 1.
int WrapHorizontalAngle(int64_t v);
// Returns the vertical angle v kept within 1..179.
int ClampVerticalAngle(int64_t v);
// Returns the offset of a drag in pixels as degrees: halved, rounded toward zero.
int DragDegrees(double offset);
