// The view's commands: its context menu, its keys, the net changes with undo, the overlays shown,
// the files (nets loaded, dropped, saved and opened at start, pictures saved and copied), the
// link and the windows of the seam report and of the help.
//
// Every rule of these commands lives here; the backends only deliver the picture's pointer,
// wheel and key events to the models' entry points (TImage, TForm::KeyDown, TPopupMenu), which
// run the handlers inside the form's Dispatch. The commands change the panel's edits as a user
// typing would, and each draws at most once, as Start draws.
#pragma once

#include "Formats/LinkState.h"
#include "platform/forms.h"
#include "platform/menus.h"
#include "platform/shell.h"

#include "Shading/ShadeMode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TControl_Panel;
class TDraw3D;
class TMouseKeys_Form;
class TNet;
class TNetHistory;
class TPointerGesture;
class TSeamReport_Form;
class TViewWindow;
struct TPictureFormat;
struct TViewModes;
class TContinuityLab;
class TContinuityLab_Form;
struct TBreakSettings;
struct TLabSeam;

// The menu's captions. The menu shows its items in groups between separators, in this order: the
// view (Show control net, Fit view, Reset view, Picture follows the window, Turn about the model), the net and undo (Undo, Redo, Reset net), the
// surface modes, the seam and the lab (Show seam, Seam report, Continuity), the files (Formats/ViewFiles.h,
// Examples: Formats/ExampleNets.h; on the page also Copy link, Formats/LinkState.h), the windows (Control panel, Mouse and keys).
inline constexpr const char* kShowNetCaption = "Show control net";
inline constexpr const char* kLegendCaption = "Legend";
inline constexpr const char* kShowAxesCaption = "Show axes";
inline constexpr const char* kFitViewCaption = "Fit view";
inline constexpr const char* kResetViewCaption = "Reset view";
inline constexpr const char* kPictureFollowsCaption = "Picture follows the window";
inline constexpr const char* kTurnAboutModelCaption = "Turn about the model";
inline constexpr const char* kUndoCaption = "Undo";
inline constexpr const char* kRedoCaption = "Redo";
inline constexpr const char* kResetNetCaption = "Reset net";
inline constexpr const char* kControlPanelCaption = "Control panel";
inline constexpr const char* kMouseKeysCaption = "Mouse and keys\u2026";
inline constexpr const char* kShowSeamCaption = "Show seam";
inline constexpr const char* kSeamReportCaption = "Seam report\u2026";
// The continuity lab's submenu, after Seam report, and its items.
inline constexpr const char* kContinuityCaption = "Continuity";
inline constexpr const char* kShowBezierCaption = "Show B\u00e9zier nets";
inline constexpr const char* kBreakJoinCaption = "Break the join";
inline constexpr const char* kJoinAgainCaption = "Join again";
inline constexpr const char* kLongerCombsCaption = "Longer combs";
inline constexpr const char* kShorterCombsCaption = "Shorter combs";
inline constexpr const char* kContinuityLabCaption = "Continuity lab\u2026";
// The surface's submenu: its modes (ShadeModes()), then the stripes and the range.
inline constexpr const char* kSurfaceCaption = "Surface";
inline constexpr const char* kFewerStripesCaption = "Fewer stripes";
inline constexpr const char* kMoreStripesCaption = "More stripes";
inline constexpr const char* kStripesFollowCaption = "Stripes follow the model";
inline constexpr const char* kShowIsolinesCaption = "Show isolines";
inline constexpr const char* kLockRangeCaption = "Lock colour range";

class TViewCommands {
public:
    // The turn of one arrow key, and with Shift.
    static constexpr int kKeyTurn = 5, kFineKeyTurn = 1;

    // Builds the menu; the commands change history's net and modes, the view through window, and
    // end or cancel pointer's drag.
    TViewCommands(TControl_Panel& panel, TDraw3D& view, TNetHistory& history, TViewModes& modes, TViewWindow& window,
                  TPointerGesture& pointer, TContinuityLab& lab);
    TViewCommands(const TViewCommands&) = delete;
    TViewCommands& operator=(const TViewCommands&) = delete;

    // Returns the context menu.
    TPopupMenu& Menu() { return menu_; }
    // Returns the "Mouse and keys" window, once it has been opened.
    TMouseKeys_Form* MouseKeysForm() const { return mouseKeys_; }
    // Returns the "Seam report" window, once it has been opened.
    TSeamReport_Form* SeamReportForm() const { return seamReport_; }

    // Shows or hides the net and draws as Start does.
    void SetShowNet(bool show);
    // Makes the view's turns keep the surface's middle in its place, or turn about the world's
    // origin (on once a net is loaded from a file or a link, off with the design net); draws nothing.
    void SetTurnAboutModel(bool on);
    // Shows or hides the seams and their combs and draws as Start does.
    void SetShowSeam(bool show);
    // Shows or hides the legend, or the axes with the first patch's u and v, and draws as Start does.
    void SetShowLegend(bool show);
    void SetShowAxes(bool show);
    // Draws the surface in mode from now on; draws.
    void SetShadeMode(TShadeMode mode);
    // Changes the stripes (and the isophotes' levels) by steps, kept within 2..64; draws.
    void ChangeStripes(int steps);
    // Fixes the stripes' light lines to the model, or to the view; draws.
    void SetStripesFollowModel(bool follow);
    // Draws the isolines over the surface in modes 2-8, or not; draws.
    void SetIsolines(bool show);
    // Keeps the colour range of the last curvature picture while the net or the view changes, or
    // lets each picture find its own again; draws.
    void SetRangeLocked(bool lock);
    // Does what a typed character does in the view: 1-8 choose the surface's mode, [ and ] fewer
    // and more stripes, > and < longer and shorter combs; returns whether it was one of them.
    bool KeyTyped(char32_t key);
    // Replaces the current net (a change Undo can take back); draws.
    void ChangeNet(const TNet& net);
    // Restores the design net; draws.
    void ResetNet();
    // Takes back the last net change, or brings back the last one taken back; draws.
    void Undo();
    void Redo();
    // Shows the panel again.
    void ShowControlPanel();
    // Opens the "Mouse and keys" window.
    void ShowMouseKeys();
    // The handler bound to the view's keys; returns whether the key was taken.
    bool KeyDown(TKeyCode key, TShiftState shift);
    // Opens the "Continuity lab" window (or brings it back) and shows the lab in it.
    void ShowContinuityLab();
    // Breaks the lab's join by settings, or joins it again (none), as one change Undo takes back
    // (a run of the same nonzero run is one change: a slider's moves); draws.
    void BreakJoin(const std::optional<TBreakSettings>& settings, int run = 0);
    // Chooses seam in the view as a click on it does (a second time: none), showing the seams; draws.
    void ChooseSeam(const TLabSeam& seam);
    // Returns the "Continuity lab" window, once it has been opened.
    TContinuityLab_Form* ContinuityLabForm() const { return labForm_; }

    // --- Files, the seam report and the link ---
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
    std::string PictureFile(const TPictureFormat& format);
    // Puts the picture shown on the clipboard (Copy picture, Ctrl+C).
    void CopyPicture();
    // Puts the page's address, which holds the state in its fragment, on the clipboard (Copy link).
    void CopyLink();
    // Opens the "Seam report" window with the current net's seam table, or shows it again.
    void ShowSeamReport();
    // Returns the state that a link holds now.
    TLinkState LinkState() const;
    // Restores the state that a link's fragment holds and draws once; each malformed part is
    // left out with one line on the console. A leading "#" is skipped; an empty fragment changes nothing. A net that differs
    // from the current one is a change Undo takes back. Bound to Application->OnOpenLink.
    void OpenLink(const std::string& fragment);
    // Brings the open seam report and the page's address up to date; runs after every drawing.
    void Drawn();

private:
    // Writes the state into the page's address (where there is one).
    void ShowAddress();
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
    // Appends items to the menu as one group, after a separator unless it is the first; an empty group adds nothing.
    void AddMenuGroup(std::vector<TMenuItem> items);
    // Sets the continuity lab from state's parts; adds a line to ignored for each it cannot take.
    void SetLabState(const TLinkState& state, std::vector<std::string>& ignored);
    // Returns the seam report's text: the net's seam table, and while the lab has a seam chosen or
    // its join broken, the lab's seam's table after it.
    std::string SeamReportText() const;
    // Scales the combs by factor ("Longer combs", "Shorter combs"), within their range; draws while the seam is shown.
    void ScaleCombs(double factor);
    // Shows the lab's seam, break, sliders and verdict in its window.
    void ShowLabState();
    void BuildMenu();
    // Returns the "Examples" submenu: one item per net of the examples folder that loads it as
    // OpenNet does, or one disabled item saying that no folder was found.
    TMenuItem ExamplesMenu();
    // Applies change to a copy of the surface's settings, makes it the settings and draws.
    void ChangeShading(const std::function<void(TShadeSettings&)>& change);
    // Returns the "Surface" submenu: the modes as radio items, the stripes, the check items.
    TMenuItem SurfaceMenu();
    // Brings the submenu's marks up to date with the surface's settings (before it shows).
    void ShowSurfaceState();
    void Draw();

    TControl_Panel& panel_;
    TDraw3D& view_;
    TNetHistory& history_;
    TViewModes& modes_;
    TViewWindow& window_;
    TPointerGesture& pointer_;
    TContinuityLab& lab_;
    TContinuityLab_Form* labForm_ = nullptr;
    TPopupMenu menu_;
    TMouseKeys_Form* mouseKeys_ = nullptr;
    TSeamReport_Form* seamReport_ = nullptr;
};
