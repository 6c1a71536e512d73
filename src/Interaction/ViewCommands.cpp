/*
 * Carries out the commands of the popup menu, the keyboard, the file choosers and the page's link
 * on one shared state: the panel's edits, the window, the view modes, the net with its undo
 * history, and the continuity lab. A command typically changes that state and then calls Draw,
 * which draws through the control panel; Drawn brings the open report and lab windows and the
 * page's address into line with the result. Commands that replace the net or the break, or step
 * through the history, end a drag in progress first. A command that cannot be done throws, with
 * the words for the error box. LinkState and SetLinkState are a pair: what one writes, the other
 * must read back.
 */
#include "Interaction/ViewCommands.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Surface.h"
#include "Formats/ExampleNets.h"
#include "Formats/ViewFiles.h"
#include "Graph3d_2005/Draw3D.h"
#include "Continuity/LabReport.h"
#include "Interaction/ContinuityLab.h"
#include "Interaction/ContinuityLabForm.h"
#include "Seam/SeamTable.h"
#include "Interaction/MouseKeys.h"
#include "Interaction/NetHistory.h"
#include "Interaction/PointerGesture.h"
#include "Interaction/SeamReport.h"
#include "Interaction/ViewWindow.h"
#include "Outputs/DrawnPolylines.h"
#include "Outputs/ImageFiles.h"
#include "Outputs/OutputFile.h"
#include "Outputs/PictureFormat.h"
#include "Outputs/Quoted.h"
#include "platform/application.h"
#include "platform/double_text.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The room between the view and the seam report opened beside it.
const int kBesideGap = 8;

// Stands in for the view's observer while it lives, and puts the old one back.
class TWatchedDrawing {
public:
    // The old observer is read before the new one is set. Passing the view's own observer is
    // allowed and changes nothing.
    TWatchedDrawing(TDraw3D& view, TDrawObserver* observer) : view_(view), old_(view.Observer()) { view_.SetObserver(observer); }
    // Runs on an exception too, so a drawing that throws does not leave the view pointing at an
    // observer about to be destroyed.
    ~TWatchedDrawing() { view_.SetObserver(old_); }
    TWatchedDrawing(const TWatchedDrawing&) = delete;
    TWatchedDrawing& operator=(const TWatchedDrawing&) = delete;

private:
    TDraw3D& view_;
    TDrawObserver* old_;
};

// Raises the error whose message the error box shows (it adds the full stop) unless message is "".
void Refuse(const std::string& message)
{
    // The pass for "" lets callers wrap a call that returns its error text, as in
    // Refuse(WriteNetFile(...)). Callers that use a missing value right after Refuse rely on the
    // message not being empty.
    if (!message.empty()) throw std::runtime_error(message);
}

} // namespace

// The menu's handlers built here capture this, so the object must stay at its address for as long
// as the menu can run them.
TViewCommands::TViewCommands(TControl_Panel& panel, TDraw3D& view, TNetHistory& history, TViewModes& modes,
                             TViewWindow& window, TPointerGesture& pointer, TContinuityLab& lab)
    : panel_(panel), view_(view), history_(history), modes_(modes), window_(window), pointer_(pointer), lab_(lab)
{
    BuildMenu();
    if (Shell() && Shell()->NarrowScreen()) window_.SetPictureFollowsQuietly(true);
}

void TViewCommands::AddMenuGroup(std::vector<TMenuItem> items)
{
    // An empty group returns before the separator is added, so the menu never gets a separator
    // with nothing under it. The first group gets none above it.
    if (items.empty()) return;
    if (!menu_.Items().empty()) menu_.Add(MenuSeparator());
    for (TMenuItem& item : items) menu_.Add(std::move(item));
}

// Captions serve as keys here: OnPopup finds the items again by the same constants, so an item
// whose state changes needs a caption that is unique in the menu. The handlers read the modes when
// they run, not when the menu is built, so each click flips the value of that moment.
void TViewCommands::BuildMenu()
{
    // The view: what is drawn over the surface and where it is seen from.
    AddMenuGroup({MenuCheckItem(kShowNetCaption, [this] { SetShowNet(!modes_.ShowNet); }),
                  MenuCommand(kFitViewCaption, [this] { window_.FitView(); }, "F"),
                  MenuCommand(kResetViewCaption, [this] { window_.ResetView(); }, "Home"),
                  MenuCheckItem(kPictureFollowsCaption, [this] { window_.SetPictureFollows(!window_.PictureFollows()); }),
                  MenuCheckItem(kTurnAboutModelCaption, [this] { SetTurnAboutModel(!window_.TurnsAboutModel()); }),
                  MenuCheckItem(kLegendCaption, [this] { SetShowLegend(!modes_.ShowLegend); }),
                  MenuCheckItem(kShowAxesCaption, [this] { SetShowAxes(!modes_.ShowAxes); })});
    // The net and undo.
    AddMenuGroup({MenuCommand(kUndoCaption, [this] { Undo(); }, "Ctrl+Z"),
                  MenuCommand(kRedoCaption, [this] { Redo(); }, "Ctrl+Y"),
                  MenuCommand(kResetNetCaption, [this] { ResetNet(); })});
    // The surface modes: how the patches are drawn.
    AddMenuGroup({SurfaceMenu()});
    // The seam and the lab.
    AddMenuGroup({MenuCheckItem(kShowSeamCaption, [this] { SetShowSeam(!modes_.ShowSeam); }),
                  MenuCommand(kSeamReportCaption, [this] { ShowSeamReport(); }),
                  Submenu(kContinuityCaption,
                          {MenuCommand(kContinuityLabCaption, [this] { ShowContinuityLab(); }),
                           MenuCheckItem(kShowBezierCaption, [this] { lab_.SetShowBezier(!lab_.ShowBezier()); Draw(); }),
                           MenuCommand(kBreakJoinCaption, [this] { BreakJoin(TBreakSettings{}); }),
                           MenuCommand(kJoinAgainCaption, [this] { BreakJoin(std::nullopt); }), MenuSeparator(),
                           MenuCommand(kLongerCombsCaption, [this] { ScaleCombs(kCombScaleStep); }, ">"),
                           MenuCommand(kShorterCombsCaption, [this] { ScaleCombs(1 / kCombScaleStep); }, "<")})});
    // The files.
    std::vector<TMenuItem> files = {MenuCommand(kLoadNetCaption, [this] { LoadNet(); }), ExamplesMenu(),
                                    MenuCommand(kSaveNetCaption, [this] { SaveNet(); }),
                                    MenuCommand(kSavePictureCaption, [this] { SavePicture(); }),
                                    MenuCommand(kCopyPictureCaption, [this] { CopyPicture(); }, "Ctrl+C")};
    // Asked once, while the menu is built; a shell without an address gets no item at all rather
    // than a disabled one.
    if (Shell() && Shell()->HasAddress()) files.push_back(MenuCommand(kCopyLinkCaption, [this] { CopyLink(); }));
    AddMenuGroup(std::move(files));
    // The windows.
    AddMenuGroup({MenuCommand(kControlPanelCaption, [this] { ShowControlPanel(); }),
                  MenuCommand(kMouseKeysCaption, [this] { ShowMouseKeys(); }, "F1")});
    // Ticks and enabled states are not updated when a mode changes by key, link or click; they are
    // read afresh each time the menu opens. A new item with a state therefore needs its line here.
    // IndexOf finds items of the top level, PathOf those inside submenus.
    menu_.OnPopup = [this] {
        menu_.Item(menu_.IndexOf(kShowNetCaption)).Checked = modes_.ShowNet;
        menu_.Item(menu_.IndexOf(kShowSeamCaption)).Checked = modes_.ShowSeam;
        menu_.Item(menu_.IndexOf(kPictureFollowsCaption)).Checked = window_.PictureFollows();
        menu_.Item(menu_.IndexOf(kTurnAboutModelCaption)).Checked = window_.TurnsAboutModel();
        menu_.Item(menu_.IndexOf(kLegendCaption)).Checked = modes_.ShowLegend;
        menu_.Item(menu_.IndexOf(kShowAxesCaption)).Checked = modes_.ShowAxes;
        menu_.Item(menu_.IndexOf(kUndoCaption)).Enabled = history_.UndoCount() > 0;
        menu_.Item(menu_.IndexOf(kRedoCaption)).Enabled = history_.RedoCount() > 0;
        menu_.ItemAt(menu_.PathOf(kShowBezierCaption)).Checked = lab_.ShowBezier();
        menu_.ItemAt(menu_.PathOf(kBreakJoinCaption)).Enabled = !lab_.Broken();
        menu_.ItemAt(menu_.PathOf(kJoinAgainCaption)).Enabled = lab_.Broken().has_value();
        // Enabled while one more step stays within the bounds that ScaleCombs keeps, so that the
        // item is not offered where choosing it would do nothing.
        menu_.ItemAt(menu_.PathOf(kLongerCombsCaption)).Enabled = lab_.CombScale() * kCombScaleStep <= kLargestCombScale;
        menu_.ItemAt(menu_.PathOf(kShorterCombsCaption)).Enabled = lab_.CombScale() / kCombScaleStep >= kSmallestCombScale;
        ShowSurfaceState();
    };
}

void TViewCommands::ShowContinuityLab()
{
    // The form is created at the first call and kept afterwards, so later calls only show it
    // again. It must exist before OnBreak is set and before ShowLabState, which uses labForm_
    // without a test.
    if (labForm_) labForm_->SetVisible(true);
    else Application->CreateForm(labForm_);
    labForm_->OnBreak = [this](const std::optional<TBreakSettings>& settings, int run) { BreakJoin(settings, run); };
    ShowLabState();
}

void TViewCommands::BreakJoin(const std::optional<TBreakSettings>& settings, int run)
{
    // The drag ends before the history changes, so that a point already moved becomes a change of
    // its own and Undo can take back the break and the move separately.
    if (pointer_.Dragging()) pointer_.EndDrag();
    history_.ReplaceBreak(settings, run);
    Draw();
}

void TViewCommands::ChooseSeam(const TLabSeam& seam)
{
    // The seam is handed to the lab first, then the seams are switched on, and one Draw shows
    // both. This is also what a click on a row of the seam report runs.
    lab_.ChooseOrLetGo(seam);
    modes_.ShowSeam = true; // the choice shows on the seams
    Draw();
}

// Needs labForm_ to exist; Drawn and ShowContinuityLab see to that before they call. A net without
// a seam gets a sentence in place of the seam's name, no break, no usable sliders and an empty
// verdict.
void TViewCommands::ShowLabState()
{
    const TNet& net = history_.Net();
    const std::optional<TLabSeam> seam = lab_.SeamIn(net);
    if (!seam) {
        labForm_->ShowState("The net has one patch: no seam to break.", std::nullopt, {}, "");
        return;
    }
    const TLabJoin join = LabJoinOf(net, *seam);
    // A slider is usable if the join accepts a break with that slider alone at its high end and
    // the others at their defaults. For n = 2, for example, only the third slider's field is set
    // in a fresh probe, and an empty refusal makes usable[2] true. The size 5 here, in the loop
    // and in ShowState must match the number of sliders.
    std::array<bool, 5> usable;
    for (size_t n = 0; n < 5; ++n) {
        TBreakSettings probe;
        probe.*BreakSliders()[n].Value = BreakSliders()[n].High;
        usable[n] = BreakRefusal(join, probe).empty();
    }
    // Patches are stored counted from 0 and named counted from 1: a seam at row 0, column 1 reads
    // "patch (1, 2)".
    const TSeamPlace next = SecondPatch(seam->Family, seam->Seam);
    const std::string words = "The seam between patch (" + std::to_string(seam->Seam.Row + 1) + ", " +
                              std::to_string(seam->Seam.Column + 1) + ") and patch (" + std::to_string(next.Row + 1) +
                              ", " + std::to_string(next.Column + 1) + ")";
    // LabSeamMeasure requires this variable, but its value is not used here; the verdict comes
    // from the list of one measure.
    Extended extent = 0;
    const std::string verdict = SeamVerdict({LabSeamMeasure(net, *seam, lab_.Broken(), extent)});
    labForm_->ShowState(words, lab_.Broken(), usable, verdict);
}

TMenuItem TViewCommands::ExamplesMenu()
{
    // The examples are looked up once, while the menu is built, so a file added to the folder
    // later is not listed. Each handler keeps its own copy of the chosen file, because the loop's
    // variables are gone when it runs.
    std::vector<TMenuItem> items;
    for (const TExampleNet& net : ExampleNets(ExamplesFolder(Shell() ? Shell()->ProgramFolder() : ""))) {
        const TChosenFile file{net.Path, net.Path, std::nullopt};
        items.push_back(MenuCommand(net.Name, [this, file] { OpenNet(file); }));
    }
    if (items.empty()) {
        // A disabled line stands in for an empty list, so the submenu still opens and says why it
        // offers nothing.
        items.push_back(MenuCommand(kNoExamplesCaption, [] {}));
        items.back().Enabled = false;
    }
    return Submenu(kExamplesCaption, std::move(items));
}

TMenuItem TViewCommands::SurfaceMenu()
{
    std::vector<TMenuItem> items;
    for (const TShadeModeRow& row : ShadeModes()) {
        const TShadeMode mode = row.Mode;
        // The rows share radio group 1, in which ShowSurfaceState later checks the row of the
        // current mode. The key is a single character, made into a string of length one for the
        // menu.
        items.push_back(MenuRadioItem(row.Caption, 1, [this, mode] { SetShadeMode(mode); }, std::string(1, row.Key)));
    }
    items.push_back(MenuSeparator());
    items.push_back(MenuCommand(kFewerStripesCaption, [this] { ChangeStripes(-1); }, "["));
    items.push_back(MenuCommand(kMoreStripesCaption, [this] { ChangeStripes(1); }, "]"));
    items.push_back(MenuCheckItem(kStripesFollowCaption,
                                  [this] { SetStripesFollowModel(!modes_.Shading.Settings().StripesFollowModel); }));
    items.push_back(MenuCheckItem(kShowIsolinesCaption, [this] { SetIsolines(!modes_.Shading.Settings().Isolines); }));
    items.push_back(MenuCheckItem(kLockRangeCaption, [this] { SetRangeLocked(!modes_.Shading.Settings().LockedRange); }));
    return Submenu(kSurfaceCaption, std::move(items));
}

void TViewCommands::ShowSurfaceState()
{
    const TShadeSettings& shade = modes_.Shading.Settings();
    menu_.CheckRadio(menu_.PathOf(ShadeModeRow(shade.Mode).Caption));
    // Only these two modes use the stripe count as far as the menu is concerned; in the others
    // both stripe items are disabled, whatever the count. At kMinStripes only "fewer" is disabled,
    // at kMaxStripes only "more".
    const bool stripes = shade.Mode == TShadeMode::Zebra || shade.Mode == TShadeMode::Isophotes;
    menu_.ItemAt(menu_.PathOf(kFewerStripesCaption)).Enabled = stripes && shade.Stripes > kMinStripes;
    menu_.ItemAt(menu_.PathOf(kMoreStripesCaption)).Enabled = stripes && shade.Stripes < kMaxStripes;
    menu_.ItemAt(menu_.PathOf(kStripesFollowCaption)).Checked = shade.StripesFollowModel;
    menu_.ItemAt(menu_.PathOf(kShowIsolinesCaption)).Checked = shade.Isolines;
    menu_.ItemAt(menu_.PathOf(kLockRangeCaption)).Checked = shade.LockedRange.has_value();
}

void TViewCommands::ScaleCombs(double factor)
{
    // The product is formed in Extended and rounded to double once, when it is stored. A step that
    // would leave the range is dropped, not clamped, so the scale stays on the values that whole
    // steps reach.
    const double scale = StoreDouble(Extended{lab_.CombScale()} * factor);
    if (scale < kSmallestCombScale || scale > kLargestCombScale) return;
    lab_.SetCombScale(scale);
    // The new scale is kept even while the seam is hidden; it then shows at the next drawing with
    // the seam on.
    if (modes_.ShowSeam) Draw();
}

void TViewCommands::Draw()
{
    DrawConnection(panel_);
}

// --- The net ---

void TViewCommands::SetShowNet(bool show)
{
    modes_.ShowNet = show;
    Draw();
}

void TViewCommands::SetTurnAboutModel(bool on)
{
    window_.SetTurnAboutModel(on);
    ShowAddress(); // nothing to draw: the picture stays until the next turn
}

void TViewCommands::SetShowSeam(bool show)
{
    modes_.ShowSeam = show;
    Draw();
}

void TViewCommands::SetShowLegend(bool show)
{
    modes_.ShowLegend = show;
    Draw();
}

void TViewCommands::SetShowAxes(bool show)
{
    modes_.ShowAxes = show;
    Draw();
}

// --- The surface ---

void TViewCommands::ChangeShading(const std::function<void(TShadeSettings&)>& change)
{
    // Changes a copy and hands the whole set back in one call, so the shading never holds half a
    // change. The change runs before this method returns, which is why callers may let it capture
    // local variables by reference.
    TShadeSettings settings = modes_.Shading.Settings();
    change(settings);
    modes_.Shading.SetSettings(settings);
    Draw();
}

void TViewCommands::SetShadeMode(TShadeMode mode)
{
    ChangeShading([mode](TShadeSettings& settings) { settings.Mode = mode; });
}

void TViewCommands::ChangeStripes(int steps)
{
    ChangeShading([steps](TShadeSettings& settings) {
        // A step beyond either end leaves the count at that end, so holding the key down does no
        // harm; the picture is drawn again all the same.
        settings.Stripes = std::clamp(settings.Stripes + steps, kMinStripes, kMaxStripes);
    });
}

void TViewCommands::SetStripesFollowModel(bool follow)
{
    ChangeShading([follow](TShadeSettings& settings) { settings.StripesFollowModel = follow; });
}

void TViewCommands::SetIsolines(bool show)
{
    ChangeShading([show](TShadeSettings& settings) { settings.Isolines = show; });
}

void TViewCommands::SetRangeLocked(bool lock)
{
    // Taken before the change and the drawing that follows it, so the lock holds the range of the
    // picture the user was looking at.
    const std::optional<TCurvatureRange> last = modes_.Shading.LastRange();
    ChangeShading([lock, &last](TShadeSettings& settings) {
        // Unlocking forgets the range. Locking takes the last measured one: a last range of 2.5
        // locks at 2.5. If nothing was measured, or everything measured was zero, a range locked
        // earlier stays, and only without one does 1 serve.
        if (!lock) settings.LockedRange.reset();
        else if (last && !last->AllZero) settings.LockedRange = last->Range;
        else if (!settings.LockedRange) settings.LockedRange = 1; // no range measured yet: 1 until changed
    });
}

bool TViewCommands::KeyTyped(char32_t key)
{
    // The digit is the position in ShadeModes(): '1' gives index 0 and '3' gives index 2. The
    // table must therefore hold at least eight rows, in the order of the keys shown beside them in
    // the menu.
    if (key >= U'1' && key <= U'8') {
        SetShadeMode(ShadeModes()[key - U'1'].Mode);
        return true;
    }
    if (key == U'[' || key == U']') {
        ChangeStripes(key == U'[' ? -1 : 1);
        return true;
    }
    // These go by the character typed, not by the key pressed, so they work wherever the keyboard
    // layout puts the sign.
    if (key == U'>' || key == U'<') {
        ScaleCombs(key == U'>' ? kCombScaleStep : 1 / kCombScaleStep);
        return true;
    }
    return false;
}

void TViewCommands::ChangeNet(const TNet& net)
{
    ReplaceNet(net);
    Draw();
}

void TViewCommands::ReplaceNet(const TNet& net)
{
    // Ends the drag before the net is replaced, so that the moved point is recorded against the
    // net it belongs to. Nothing is drawn here: callers still have the window to set and then draw
    // once.
    if (pointer_.Dragging()) pointer_.EndDrag();
    history_.Replace(net);
}

void TViewCommands::ResetNet()
{
    ReplaceNet(DesignNet());
    window_.SetTurnAboutModel(false); // the design net turns about the world's origin
    // The design net where the window shows none of it: fitted, so that the picture (and the
    // page's address) never holds a net nobody sees. Edits that hold no window are left to
    // the drawing to report.
    bool shows = true;
    // If ShowsDrawn throws, shows stays true and the window is left alone.
    try {
        shows = window_.ShowsDrawn();
    } catch (const std::exception&) {
    }
    if (!shows) window_.FitWindow();
    Draw();
}

void TViewCommands::Undo()
{
    // A drag in progress becomes a change first, so Ctrl+Z during a drag takes back the move just
    // made, not the change before it.
    if (pointer_.Dragging()) pointer_.EndDrag();
    // Draws only if there was something to take back; with an empty history the picture stays.
    if (history_.Undo()) Draw();
}

void TViewCommands::Redo()
{
    if (pointer_.Dragging()) pointer_.EndDrag();
    if (history_.Redo()) Draw();
}

// --- The keys and the windows ---

bool TViewCommands::KeyDown(TKeyCode key, TShiftState shift)
{
    // Returns true for a key it has used and false for one it leaves to others, so a shortcut
    // without its modifier must return false, as Z does without Ctrl. Shift selects the fine turn
    // for the arrows.
    const int turn = shift.Shift ? kFineKeyTurn : kKeyTurn;
    // Keys have no pointer position, so zooming and the menu use the middle of the picture.
    // Dividing by 2.0 keeps the half pixel: a width of 401 gives 200.5.
    const double centreX = view_.Image->Width() / 2.0, centreY = view_.Image->Height() / 2.0;
    switch (key) {
    case TKeyCode::Left: window_.TurnBy(turn, 0); return true;
    case TKeyCode::Right: window_.TurnBy(-turn, 0); return true;
    case TKeyCode::Up: window_.TurnBy(0, -turn); return true;
    case TKeyCode::Down: window_.TurnBy(0, turn); return true;
    case TKeyCode::Home: window_.ResetView(); return true;
    // Claimed only while there is a drag to cancel; otherwise Escape stays free for whoever else
    // handles it.
    case TKeyCode::Escape: if (!pointer_.Dragging()) return false; pointer_.CancelDrag(); return true;
    case TKeyCode::F: if (shift.Ctrl || shift.Alt) return false; window_.FitView(); return true;
    case TKeyCode::F1: ShowMouseKeys(); return true;
    case TKeyCode::Plus: window_.Zoom(1, centreX, centreY); return true;
    case TKeyCode::Minus: window_.Zoom(-1, centreX, centreY); return true;
    // Ctrl+Shift+Z redoes, as Ctrl+Y does.
    case TKeyCode::Z: if (!shift.Ctrl) return false; shift.Shift ? Redo() : Undo(); return true;
    case TKeyCode::Y: if (!shift.Ctrl) return false; Redo(); return true;
    case TKeyCode::C: if (!shift.Ctrl || shift.Alt) return false; CopyPicture(); return true;
    // Shift+F10 is the usual substitute for the menu key on keyboards without one.
    case TKeyCode::F10: if (!shift.Shift) return false; menu_.Popup(*view_.Image, centreX, centreY); return true;
    case TKeyCode::Menu: menu_.Popup(*view_.Image, centreX, centreY); return true;
    case TKeyCode::Other: return false;
    }
    return false;
}

void TViewCommands::ShowControlPanel()
{
    panel_.SetVisible(true);
}

void TViewCommands::ShowMouseKeys()
{
    if (mouseKeys_) mouseKeys_->SetVisible(true);
    else Application->CreateForm(mouseKeys_);
}

void TViewCommands::ShowSeamReport()
{
    // Must be read before the window is made visible, or it would always be false. It limits the
    // placing below to a window that was closed, so that one the user has moved stays where it is.
    const bool opening = !seamReport_ || !seamReport_->Visible();
    if (seamReport_) seamReport_->SetVisible(true);
    else Application->CreateForm(seamReport_);
    seamReport_->OnSeamClicked = [this](const TLabSeam& seam) { ChooseSeam(seam); };
    // Comes before the placing, because ShowTable sizes the window to its text and PlaceBeside
    // needs that size.
    seamReport_->ShowTable(SeamReportText());
    if (!opening) return;
    // It opens beside the view, on the screen, so that it hides nothing of the picture.
    const TRect area = Application->Backend() ? Application->Backend()->WorkArea() : TRect{};
    const TRect place = PlaceBeside({view_.Left(), view_.Top(), view_.Width(), view_.Height()}, seamReport_->Width(),
                                    seamReport_->Height(), area, kBesideGap);
    seamReport_->SetBounds(place.Left, place.Top, place.Width, place.Height);
}

std::string TViewCommands::SeamReportText() const
{
    const TNet& net = history_.Net();
    std::string text = SeamTable(net);
    // The lab's section is added only once a seam was chosen or the join broken. Even then SeamIn
    // may find no seam in the current net, and the plain table is returned.
    if (!lab_.Chosen() && !lab_.Broken()) return text;
    const std::optional<TLabSeam> seam = lab_.SeamIn(net);
    if (!seam) return text;
    // The newline makes the lab's table start a line of its own. SeamsOfReportLines recognises
    // sections by how a line begins, so without it clicks on those rows could be matched to the
    // wrong seam.
    return text + "\n" + LabSeamTable(net, *seam, lab_.Broken());
}

void TViewCommands::Drawn()
{
    // The report is built only while its window is showing, so a closed one costs nothing during a
    // drag; ShowSeamReport fills it when it opens again.
    if (seamReport_ && seamReport_->Showing()) seamReport_->ShowTable(SeamReportText());
    if (labForm_ && labForm_->Showing()) ShowLabState();
    ShowAddress();
}

void TViewCommands::ShowAddress()
{
    // The whole state is written into the fragment each time, so the address always stands for the
    // complete view, not for the last change.
    if (TShell* shell = Shell(); shell && shell->HasAddress()) shell->ShowFragment(LinkFragment(LinkState()));
}

// --- The files ---

TShell* TViewCommands::Shell() const
{
    // Null without an application or a backend. Callers test for it, and most file commands then
    // do nothing.
    return Application ? Application->Backend() : nullptr;
}

template <class T>
std::function<void(const T&)> TViewCommands::Entry(std::function<void(const T&)> handler)
{
    // Wraps what runs once the user has chosen a file. By then Entry has returned, so the handler
    // is copied into the wrapper. The answer is dropped if the view takes no input at that moment;
    // otherwise it runs through the view's Dispatch.
    return [this, handler](const T& value) {
        if (view_.TakesInput()) view_.Dispatch([&] { handler(value); });
    };
}

void TViewCommands::LoadNet()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToOpen(NetFileKind(), Entry<TChosenFile>([this](const TChosenFile& file) { OpenNet(file); }));
}

void TViewCommands::OpenNet(const TChosenFile& file)
{
    // The file is read and judged before anything changes, so a refused one leaves the net, its
    // history and the window as they were.
    const TNetReading reading = ReadChosenNet(file);
    if (!reading.Net) Refuse(NetRefusal(file.Name, reading));
    ReplaceNet(*reading.Net);
    window_.SetTurnAboutModel(true); // a net of a file turns about itself
    window_.FitWindow();
    Draw();
}

void TViewCommands::FilesDropped(const std::vector<TChosenFile>& files)
{
    if (files.empty()) return;
    // Of several files dropped only the first net file is opened. If there is none, the refusal is
    // given the whole list.
    const TChosenFile* net = FirstNetFile(files);
    if (!net) Refuse(NoNetFileDropped(files));
    OpenNet(*net);
}

void TViewCommands::OpenStartArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return;
    view_.Dispatch([&] { OpenNet({arguments.front(), arguments.front(), std::nullopt}); });
    // Extra arguments are refused in a second Dispatch, after the first has opened the net, so
    // that this error cannot cut the opening short.
    if (arguments.size() > 1) view_.Dispatch([&] { Refuse(ArgumentsIgnored(arguments)); });
}

void TViewCommands::SaveNet()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToSave(NetFileKind(), kSuggestedNetName,
                                Entry<std::string>([this](const std::string& name) { SaveNetAs(name); }));
}

void TViewCommands::SaveNetAs(const std::string& name)
{
    TShell* shell = Shell();
    // A shell that saves by download gets the text itself and no file is written. Without any
    // shell the file is written directly.
    if (shell && shell->SavesByDownload()) return shell->Download(name, NetText(history_.Net()));
    Refuse(WriteNetFile(history_.Net(), name));
}

void TViewCommands::SavePicture()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToSave(PictureFileKind(), kSuggestedPictureName,
                                Entry<std::string>([this](const std::string& name) { SavePictureAs(name); }));
}

void TViewCommands::SavePictureAs(const std::string& name)
{
    const TPictureFormat* format = FormatOfFile(name);
    if (!format) Refuse(NoPictureFormat(name));
    const TShadeModeRow& mode = ShadeModeRow(modes_.Shading.Settings().Mode);
    // Checked before anything is drawn or written: a format made of vectors cannot hold a mode
    // that paints pixels.
    if (format->needsVectors && mode.Raster)
        Refuse("cannot save the picture as " + Quoted(name) + ": \"" + mode.Caption +
               "\" draws a picture of pixels, which an SVG does not hold; save it as .png or .bmp");
    // The picture is complete in memory before the file is touched, so a drawing that throws
    // leaves an existing file of that name as it was.
    const std::string bytes = PictureFile(*format);
    TShell* shell = Shell();
    if (shell && shell->SavesByDownload()) return shell->Download(name, bytes);
    Refuse(WriteWholeFile(name, bytes));
}

std::string TViewCommands::PictureFile(const TPictureFormat& format)
{
    // Declared outside the block because it must outlive both the watcher that points to it and
    // the drawing that fills it, and is read after the old observer is back.
    std::optional<TDrawnPolylines> polylines;
    {
        // For a vector format the polylines are collected in place of the usual observer; for a
        // pixel format the view keeps its own. Both cases draw again, so the bytes show the
        // current state.
        TWatchedDrawing watched(view_, format.needsVectors ? &polylines.emplace() : view_.Observer());
        Draw();
    }
    return format.bytes({view_.Image->Bitmap(), polylines ? &*polylines : nullptr});
}

void TViewCommands::CopyPicture()
{
    TShell* shell = Shell();
    if (!shell) return;
    // Copies the picture as last drawn, without drawing again, unlike PictureFile. The shell gets
    // it both as a bitmap and as PNG bytes.
    const TBitmap& picture = view_.Image->Bitmap();
    if (!shell->CopyPicture(picture, PngBytes(picture))) Refuse("cannot copy the picture: the clipboard cannot take it");
}

// --- The link ---

TLinkState TViewCommands::LinkState() const
{
    TLinkState state;
    // The edits' texts are taken as typed, not as numbers, so the link gives back exactly what the
    // panel shows.
    state.Inputs = {panel_.X1Text(), panel_.X2Text(), panel_.Y1Text(), panel_.SpinEditAlfa->Text(), panel_.SpinEditBeta->Text()};
    state.ShowNet = modes_.ShowNet;
    state.ShowSeam = modes_.ShowSeam;
    state.PictureFollows = window_.PictureFollows();
    state.ShowLegend = modes_.ShowLegend;
    state.ShowAxes = modes_.ShowAxes;
    state.Net = history_.Net();
    // Counted from 1 in the link: row 0, column 1 in the Rows family becomes "1,2,rows".
    if (const std::optional<TLabSeam>& seam = lab_.Chosen())
        state.SeamAt = std::to_string(seam->Seam.Row + 1) + "," + std::to_string(seam->Seam.Column + 1) + "," +
                       (seam->Family == TSeamFamily::Rows ? "rows" : "columns");
    // An empty Break means that the join is not broken. A break with all its settings at rest is a
    // different state, so it is written as "gap=0" to survive the round trip.
    if (const std::optional<TBreakSettings>& broken = lab_.Broken())
        state.Break = broken->AtRest() ? "gap=0" : BreakText(*broken);
    state.ShowBezier = lab_.ShowBezier();
    // Values at their default leave their text empty, here and for the mode below, and the reader
    // fills in the same default: 1 for the scale.
    if (lab_.CombScale() != 1) state.CombScale = ShortestDoubleText(lab_.CombScale());
    const TShadeSettings& shade = modes_.Shading.Settings();
    if (shade.Mode != TShadeMode::Wireframe) state.Shade = ShadeModeRow(shade.Mode).Name;
    state.Stripes = shade.Stripes;
    state.StripesFollowModel = shade.StripesFollowModel;
    state.Isolines = shade.Isolines;
    state.Range = shade.LockedRange;
    // Written only where it differs from what the net itself implies. SetLinkState falls back on
    // the same function, so the two must keep using one rule.
    if (window_.TurnsAboutModel() != TurnsAboutModelByDefault(state.Net)) state.TurnAboutModel = window_.TurnsAboutModel();
    return state;
}

void TViewCommands::SetLabState(const TLinkState& state, std::vector<std::string>& ignored)
{
    std::string error;
    std::optional<TLabSeam> seam;
    // The assignment inside the condition is intended: an absent part skips the parser, and a
    // refused one leaves seam empty and adds a line to ignored. Either way Choose runs, so a seam
    // chosen earlier does not outlast the link. The break and the scale below follow the same
    // pattern.
    if (!state.SeamAt.empty() && !(seam = ParseSeamAt(state.SeamAt, error)))
        ignored.push_back("patchjoin: link part 'seamat=" + state.SeamAt + "' ignored: " + error);
    lab_.Choose(seam);
    std::optional<TBreakSettings> broken;
    if (!state.Break.empty() && !(broken = ParseBreak(state.Break, error)))
        ignored.push_back("patchjoin: link part 'break=" + state.Break + "' ignored: " + error);
    lab_.Break(broken);
    lab_.SetShowBezier(state.ShowBezier);
    std::optional<double> scale;
    if (!state.CombScale.empty() && !(scale = ParseCombScale(state.CombScale, "'combscale'", error)))
        ignored.push_back("patchjoin: link part 'combscale=" + state.CombScale + "' ignored: " + error);
    lab_.SetCombScale(scale.value_or(1));
}

void TViewCommands::SetLinkState(const TLinkState& state)
{
    // The picture takes its size first: the link's window is the one it then shows.
    window_.SetPictureFollowsQuietly(state.PictureFollows || (Shell() && Shell()->NarrowScreen()));
    // Sets the state without drawing; OpenLink draws once at the end, when every part is in place.
    panel_.EditX1->SetText(state.Inputs.X1);
    panel_.EditX2->SetText(state.Inputs.X2);
    panel_.EditY1->SetText(state.Inputs.Y1);
    panel_.SetY2(nullptr);
    panel_.SpinEditAlfa->SetTextQuietly(state.Inputs.Alfa);
    panel_.SpinEditBeta->SetTextQuietly(state.Inputs.Beta);
    modes_.ShowNet = state.ShowNet;
    modes_.ShowSeam = state.ShowSeam;
    modes_.ShowLegend = state.ShowLegend;
    modes_.ShowAxes = state.ShowAxes;
    // Starts from the default settings, not the current ones, so an unknown or absent mode gives
    // the default mode and nothing of the earlier shading remains.
    TShadeSettings shade;
    if (const std::optional<TShadeMode> mode = ShadeModeNamed(state.Shade)) shade.Mode = *mode;
    shade.Stripes = state.Stripes;
    shade.StripesFollowModel = state.StripesFollowModel;
    shade.Isolines = state.Isolines;
    shade.LockedRange = state.Range;
    modes_.Shading.SetSettings(shade);
    ReplaceNet(state.Net);
    window_.SetTurnAboutModel(state.TurnAboutModel.value_or(TurnsAboutModelByDefault(state.Net)));
}

void TViewCommands::OpenLink(const std::string& fragment)
{
    // location.hash keeps its "#"; an address without a fragment gives "" or "#".
    const std::string_view parts = fragment.starts_with('#') ? std::string_view(fragment).substr(1) : fragment;
    // An address without a state leaves the view as it started, instead of resetting it to a
    // link's defaults.
    if (parts.empty()) return;
    std::vector<std::string> ignored;
    const TLinkState state = ParseLinkFragment(parts, ignored);
    // Runs before the console lines are written, because it adds its own refusals to ignored; the
    // check of the mode below does so too.
    SetLabState(state, ignored);
    if (!state.Shade.empty() && !ShadeModeNamed(state.Shade))
        ignored.push_back("patchjoin: link part " + Quoted("shade=" + state.Shade) + " ignored: unknown mode, not one of " + ShadeModeList());
    if (TShell* shell = Shell()) {
        for (const std::string& line : LinkConsoleLines(ignored)) shell->ConsoleLine(line);
        // A refused net is only hinted at, not thrown, so the rest of the link still takes effect.
        if (!state.NetRefused.empty()) shell->ShowHint("cannot load net from the link: " + state.NetRefused);
    }
    SetLinkState(state);
    Draw();
}

void TViewCommands::CopyLink()
{
    TShell* shell = Shell();
    if (!shell) return;
    // Copies the address as the shell holds it, which ShowAddress keeps up to date. The hint comes
    // only after the clipboard has taken the text.
    if (!shell->CopyText(shell->Address())) throw std::runtime_error("cannot copy the link: the clipboard cannot take it");
    shell->ShowHint("Link copied");
}
