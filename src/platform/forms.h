// Forms and controls as plain objects.
//
// Each control holds its properties and events here, free of any window
// system, and so do the rules of how they behave: what a key or an arrow of
// a spin edit does, which focus moves leave an edit, the tab sequence, where
// an alClient control lies, when a form may appear. On screen, a peer made by
// the window-system backend (qt/, win32/, web/) shows the control and passes
// the user's input to the entry points below; without peers the same forms
// run headless, which is how the renderer and the tests drive them.
//
// The entry points of the user's input (TButton::UserClick, TEdit::UserEdit,
// TSpinEdit::KeyPressed, KeyDown, KeyTyped, PressArrow, RepeatArrow,
// TForm::Close, TForm::TabPressed) each run their handlers through the form's
// Dispatch, so that a fault is reported, and take no input while the error
// box is open (TForm::TakesInput): a backend calls them plainly. The window
// system's reports of its own state (FocusReceived, ClientResized, Moved,
// ReleaseArrow, a paint) are always taken.
#pragma once

#include "bitmap.h"
#include "input.h"
#include "shell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TButton;
class TControl;
class TEdit;
class TForm;
class TImage;
class TPanel;
class TPopupMenu;
class TSlider;
class TSpinEdit;
class TStaticText;

using TNotifyEvent = std::function<void(TControl* Sender)>;

enum class TAlign { alNone, alClient };

// A rectangle of a parent's client area, in pixels.
struct TRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TRect&) const = default;
};

// Returns the place of a window of width x height beside anchor, gap pixels away, inside area:
// right of it, else below it, else left of it, whichever fits first; where none fits, right of
// it moved into area as far as area allows. An empty area holds everything.
TRect PlaceBeside(const TRect& anchor, int width, int height, const TRect& area, int gap);

// A form's background: the platform's button face, or white.
enum class TColor { clBtnFace, clWhite };

// A font by name, pixel height and character set; style is always plain.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 10; // character height in pixels
    enum class TCharset { Default, Symbol, EastEurope } Charset = TCharset::Default;

    // Returns the families that stand in, the first installed one, where a font's own family is
    // missing: narrow enough for the captions to fit the places laid out for "MS Sans Serif".
    // Nimbus Sans Narrow comes with the set-up (fonts-urw-base35); the others share its metrics.
    static const std::vector<std::string>& FallbackFamilies();
    // Returns the families that stand in where family is missing: for the monospace "Courier
    // New", monospace ones of the same widths; for every other family, FallbackFamilies().
    static const std::vector<std::string>& FallbackFamilies(const std::string& family);
};

// The monospace family of the windows that show tables, whose columns must line up.
inline constexpr const char* kMonospaceFamily = "Courier New";

// The keys that mean something of their own to the controls (the spin edits' Up, Down and Enter;
// the sliders' arrows, Page Up, Page Down, Home and End); every other key is Other.
enum class TKey { Up, Down, Enter, Left, Right, PageUp, PageDown, Home, End, Other };

// A key pressed, as the window system reports it: the key, the characters it types (empty for
// a key that types none) and whether Ctrl, Alt or Meta was held with it.
struct TKeyPress {
    TKey key = TKey::Other;
    std::u32string text;
    bool control = false, alt = false, meta = false;
};

// Returns the character that press types into a text field, or 0 for none: Enter types '\r'
// whatever the modifiers; a key held with Ctrl, Alt or Meta is a shortcut and types nothing;
// any other key types the first character of its text.
char32_t TypedCharacter(const TKeyPress& press);

// The on-screen side of a control, made by a backend (TPeerFactory). The control owns its peer;
// children and their peers go before the parent's.
class TPeer {
public:
    virtual ~TPeer() = default;
    // Copies the control's properties onto the screen; called after every change. A control
    // lies at its Place(), a form's window is on screen exactly while the form is Showing().
    virtual void Sync() = 0;
    // Shows the control's current content at once.
    virtual void Repaint() {}
    // Moves the window system's keyboard focus to the control. A window system that reports
    // the move at once (TControl::FocusReceived) may do so; the form then runs OnExit only once.
    virtual void TakeFocus() {}
    // Returns the client size of the room a window that fills it has now (TForm::FillsRoom), or
    // {0, 0} where the window system has none to give at once.
    virtual TRect Room() const { return {}; }

    // --- Direct input (popup menus) ---
    // Shows menu with its top-left corner at (X, Y) of the control's own pixel frame (fractional)
    // and reports the user's choice back through menu.Choose or menu.Dismiss, at once or later.
    // A peer that shows no menus leaves it unshown.
    virtual void ShowPopupMenu(TPopupMenu& /*menu*/, double /*X*/, double /*Y*/) {}
};

// Makes the peers: one function for each kind of control, implemented by a window-system backend.
// The models decide which kind a control is, walk the controls (AttachPeers) and sort the tab
// sequences; the backend only builds its toolkit's objects.
class TPeerFactory {
public:
    virtual ~TPeerFactory() = default;
    // Each returns the peer that shows the control inside parent, the peer of its parent control.
    virtual std::unique_ptr<TPeer> MakeForm(TForm& form) = 0;
    virtual std::unique_ptr<TPeer> MakePanel(TPanel& panel, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeImage(TImage& image, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeStaticText(TStaticText& text, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeButton(TButton& button, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeEdit(TEdit& edit, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& spin, TPeer& parent) = 0;
    virtual std::unique_ptr<TPeer> MakeSlider(TSlider& slider, TPeer& parent) = 0;
    // Makes the Tab key visit the children of one container in this order (their TabSequence,
    // at least two); the window system skips those that cannot take the focus at the time.
    virtual void SetTabSequence(const std::vector<TControl*>& order) = 0;
};

// What a form needs of the application that owns it. The application sets itself as the
// owner of every form it creates; the forms and their peers reach it only through this.
class TFormOwner {
public:
    virtual ~TFormOwner() = default;
    // Returns the main form, or null while there is none.
    virtual TForm* MainForm() const = 0;
    // Runs handler as an event handler; an error that escapes it is reported to the user.
    // Returns whether the handler ran to its end.
    virtual bool Dispatch(const std::function<void()>& handler) = 0;
    // Ends the event loop after the event in hand.
    virtual void Terminate() = 0;
    // Sounds the warning beep of a refused key.
    virtual void Beep() = 0;
    // Returns whether the forms are being destroyed (their windows' last events are then ignored).
    virtual bool DestroyingForms() const = 0;
    // Returns the system's decimal separator, asked afresh each time.
    virtual char32_t DecimalSeparator() const = 0;
    // Returns whether the error box is open: the forms then take no input.
    virtual bool ErrorBoxOpen() const = 0;
};

class TControl {
public:
    TControl(TControl* parent, std::string name);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return children_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Visible() const { return visible_; }
    bool Enabled() const { return enabled_; }
    TAlign Align() const { return align_; }
    int TabOrder() const { return tabOrder_; }
    const TFont& Font() const { return font_; }
    // Returns the static text that names this control to assistive technology (null: none);
    // several controls may share one.
    const TStaticText* Label() const { return label_; }
    // Returns the name this control has for assistive technology in place of its label's text
    // ("": its label names it).
    const std::string& AccessibleName() const { return accessibleName_; }

    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v);
    void SetTop(int v);
    void SetWidth(int v);
    void SetHeight(int v);
    void SetVisible(bool v);
    void SetEnabled(bool v);
    void SetAlign(TAlign v);
    void SetTabOrder(int v);
    void SetFont(const TFont& v);
    void SetLabel(const TStaticText* v);
    void SetAccessibleName(const std::string& v);

    // Returns where the control lies in its parent's client area: its bounds, or for alClient
    // all of the parent's inside (a panel's inside its bevel). A form returns its bounds.
    TRect Place() const;
    // Returns the area that its alClient children fill: all of it, a panel's inside its bevel,
    // a form's client area.
    virtual TRect AlignArea() const;

    // Returns whether a click or the Tab key can give this control the keyboard focus.
    virtual bool CanFocus() const { return false; }
    // Returns the children that have a tab order (TabOrder() >= 0), sorted by it, ties in the
    // order of creation: the order in which the Tab key visits those that can take the focus.
    std::vector<TControl*> TabSequence() const;
    // Runs when the keyboard focus has moved from this control to another one of its form.
    virtual void DoExit() {}
    // Returns the form this control belongs to (the form itself for a form).
    TForm* OwnerForm();
    // Gives this control the keyboard focus, as a click on it does: the window system shows it
    // there and the form runs OnExit of the control that had it. Returns whether that OnExit ran
    // to its end (a fault in it has then been reported).
    bool SetFocus();
    // The window system reports that this control got the keyboard focus. It counts as a move
    // within the form (and leaves the edit that had it) only for a control that can take the
    // focus and while the forms are not being destroyed; the window system's reports of the
    // focus going to another window (an error box) are none of the forms' concern and never
    // reach here. A fault in the OnExit this runs is reported.
    void FocusReceived();

    TPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TPeer> peer);
    // Returns the peer of this control's kind from factory, inside parent (null for a form).
    virtual std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent);

    // Creates a child control owned by this one.
    template <class T, class... Args>
    T* Add(Args&&... args)
    {
        auto child = std::make_unique<T>(this, std::forward<Args>(args)...);
        T* raw = child.get();
        children_.push_back(std::move(child));
        return raw;
    }

protected:
    void Changed();
    // Tells the peers of the alClient controls below this one that their place may have changed.
    void AlignChildren();
    // Takes bounds the window system already shows: the peer is not told.
    void RecordBounds(int left, int top, int width, int height);
    // Runs after the program set the width, the height or both.
    virtual void SizeSet(bool /*width*/, bool /*height*/) {}

private:
    TControl* parent_;
    std::string name_;
    std::vector<std::unique_ptr<TControl>> children_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    TAlign align_ = TAlign::alNone;
    int tabOrder_ = -1;
    TFont font_;
    const TStaticText* label_ = nullptr;
    std::string accessibleName_;
    std::unique_ptr<TPeer> peer_;
};

// A raised bevel one pixel wide around its children.
class TPanel : public TControl {
public:
    using TControl::TControl;
    static constexpr int kBevelWidth = 1;
    // Returns the panel's inside, within its bevel.
    TRect AlignArea() const override;
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;
};

// What the pointer shows over a picture: the window system's default, a grab hand (a press here
// takes hold of something) or the cross of a move (something is being moved).
enum class TCursor { Default, Grab, Move };

// Shows its bitmap unscaled at its top-left corner.
class TImage : public TControl {
public:
    using TControl::TControl;
    // Returns what the pointer shows over the picture; Default at first.
    TCursor Cursor() const { return cursor_; }
    // Sets what the pointer shows; the peer shows it at once while the pointer is over the picture
    // or a drag holds it.
    void SetCursor(TCursor cursor);
    // Returns the bitmap, making an empty one when the image holds none yet.
    TBitmap& Bitmap();
    bool HasPicture() const { return bitmap_ != nullptr; }
    // Shows the bitmap's current content at once.
    void Repaint();
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

    // --- Direct input: the pointer and the wheel over the picture ---
    // X and Y are always a place in the bitmap's own pixel frame (column and row, fractional as
    // the toolkit gives them; whatever the image's offset in its window), never screen or CSS
    // pixels. Between a press and its release the backend passes every move and the release,
    // wherever the pointer goes (pointer capture); a backend that loses the pointer mid-drag calls
    // MouseUp at the last place. Each entry point runs its handler inside the form's Dispatch and
    // does nothing while the error box is open.
    using TMouseEvent = std::function<void(TControl* Sender, TMouseButton Button, TShiftState Shift, double X, double Y)>;
    using TMouseMoveEvent = std::function<void(TControl* Sender, TShiftState Shift, double X, double Y)>;
    using TMouseWheelEvent = std::function<void(TControl* Sender, double WheelDelta, TShiftState Shift, double X, double Y)>;
    using TPlaceEvent = std::function<void(TControl* Sender, double X, double Y)>;
    using TPinchEvent = std::function<void(TControl* Sender, double Scale, double X, double Y)>;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TPlaceEvent OnContextPopup;
    TPinchEvent OnPinch;
    using TFilesEvent = std::function<void(TControl* Sender, const std::vector<TChosenFile>& Files)>;
    TFilesEvent OnFilesDropped;
    // A button went down at (X, Y) (a pen or a first touch counts as the left button).
    void MouseDown(TMouseButton Button, TShiftState Shift, double X, double Y);
    // The pointer moved to (X, Y), a button held or not; the backend may pass only the latest
    // of the moves that arrived while a handler ran.
    void MouseMove(TShiftState Shift, double X, double Y);
    // A button went up at (X, Y).
    void MouseUp(TMouseButton Button, TShiftState Shift, double X, double Y);
    // The wheel turned by WheelDelta units at (X, Y): kWheelNotch (120) a notch, positive away
    // from the user, finer wheels and touchpads in parts of a notch (PageWheelDelta on the page).
    void MouseWheel(double WheelDelta, TShiftState Shift, double X, double Y);
    // The user asked for the context menu at (X, Y): a right click, not the press before it.
    void ContextPopup(double X, double Y);
    // Two touches spread (Scale > 1) or closed in (< 1) about (X, Y): Scale is the distance
    // between them now over their distance at the previous pinch event.
    void Pinch(double Scale, double X, double Y);
    // Files were dropped on the picture, in the order the window system gives them.
    void FilesDropped(const std::vector<TChosenFile>& Files);

private:
    std::unique_ptr<TBitmap> bitmap_;
    TCursor cursor_ = TCursor::Default;
};

class TStaticText : public TControl {
public:
    TStaticText(TControl* parent, std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    // Sets the text shown; the peer shows it at once.
    void SetCaption(const std::string& caption);
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

    // --- Direct input: a click on a line of the text ---
    // Runs with the line clicked, counted from 0; while it is set, the peer takes the text's clicks.
    std::function<void(TControl* Sender, int Line)> OnLineClicked;
    // The user clicked the text's line-th line (from 0; the peer counts by its font's line
    // spacing): runs OnLineClicked inside the form's Dispatch, nothing while the error box is open.
    void UserClickedLine(int line);

private:
    std::string caption_;
};

class TButton : public TControl {
public:
    TButton(TControl* parent, std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    bool CanFocus() const override { return Visible() && Enabled(); }
    TNotifyEvent OnClick;
    // Runs OnClick as a click of the user does; a fault in it travels on to the caller.
    void Click();
    // The user clicked the button (by the mouse or by its key): runs Click as an event handler.
    void UserClick();
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

private:
    std::string caption_;
};

class TEdit : public TControl {
public:
    TEdit(TControl* parent, std::string name, std::string text);
    const std::string& Text() const { return text_; }
    // Sets the text; OnChange runs when it differs from the old one.
    void SetText(const std::string& text);
    // Sets the text as a program filling in its form would, without running OnChange.
    void SetTextQuietly(const std::string& text);
    // The user changed the text in the field (typing, deleting, pasting, cutting): runs SetText
    // as an event handler. Input that is not taken leaves the text as it was, and the field
    // shows it again.
    void UserEdit(const std::string& text);
    bool CanFocus() const override { return Visible() && Enabled(); }
    void DoExit() override;
    // Runs when the keyboard focus moves from this edit to another control of its form.
    TNotifyEvent OnExit;
    TNotifyEvent OnChange;
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

private:
    std::string text_;
};

// An edit of a whole number with arrow buttons that step it.
//
// The arrows are a rule of their own: a press takes the focus first and steps once; while the
// arrow stays held, the window system's timer calls RepeatArrow after RepeatDelay() ms, again and
// again. A fault in a step lets go of the arrow (the peer, told through Sync, stops its timer and
// shows the arrow up) before the fault travels on to be reported, so one fault gives one report
// and nothing repeats until the user presses again.
class TSpinEdit : public TEdit {
public:
    // Holding an arrow down steps at once, again after 400 ms and then every 100 ms.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;
    // The arrows' column at the right of the spin edit, in pixels.
    static constexpr int kArrowWidth = 15;

    TSpinEdit(TControl* parent, std::string name, int increment, int minValue, int maxValue, int value);
    int Increment() const { return increment_; }
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // Returns the whole number in the text, or MinValue when the text holds none; not limited to the range.
    int Value() const;
    void SetValue(int value);
    // Steps the value by Increment up (direction 1) or down (-1), limited to MinValue..MaxValue.
    void Step(int direction);
    // Brings a number outside MinValue..MaxValue to the nearer limit, then runs OnExit.
    void DoExit() override;
    // Returns whether character c may be typed: digits, signs, the decimal separator, control characters but Enter.
    static bool Typable(char32_t c, char32_t decimalSeparator);
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

    // Returns where the text field lies in the spin edit: all of it but the arrows' column.
    TRect FieldPlace() const;
    // Returns where the up (direction 1) or down (-1) arrow lies in the spin edit: in the column
    // kArrowWidth wide at the right, the up arrow its upper half (rounded down), the down arrow
    // the rest.
    TRect ArrowPlace(int direction) const;

    // The keys that mean something of their own in the text field.
    using TKey = ::TKey;
    // The user pressed a key in the text field: Up and Down step the value, a character that
    // the key types (TypedCharacter) is taken or refused as KeyTyped says. Returns whether the
    // text field is to drop the key press; it handles the others as it does.
    bool KeyPressed(const TKeyPress& press);
    // The user pressed key in the text field: Up and Down step the value (the change's handler
    // runs inside the form's dispatch). Returns whether the key is used up; the text field
    // handles the others as it does.
    bool KeyDown(TKey key);
    // The user typed character c (Enter gives '\r'): returns whether the text field is to take it.
    // A character that cannot be part of a number, with the system's decimal separator asked of
    // the owner, is refused with a beep.
    bool KeyTyped(char32_t c);

    // The user pressed the up (direction 1) or down (-1) arrow: takes the focus, and unless the
    // OnExit that this runs fails, holds the arrow and steps once.
    void PressArrow(int direction);
    // The repeat timer ran out while an arrow is held: steps again, from now on every kRepeatMs.
    void RepeatArrow();
    // The user let go of the arrow, or the window system took the mouse from it; always taken,
    // so that no arrow stays held.
    void ReleaseArrow();
    // Returns the held arrow: 1 up, -1 down, 0 none.
    int HeldArrow() const { return heldArrow_; }
    // Returns the milliseconds from the last step of the held arrow to its next one.
    int RepeatDelay() const { return repeatDelay_; }

private:
    // Steps in the held arrow's direction; a fault lets go of the arrow, then travels on.
    void StepHeldArrow();

    int increment_, minValue_, maxValue_;
    int heldArrow_ = 0;
    int repeatDelay_ = kFirstRepeatMs;
};

// A top-level window. Left, Top, Width and Height are its outer frame; ClientWidth and
// ClientHeight its inside. Where the window system draws the frame outside the window's own
// rectangle (X11 window managers) the frame has no extent here and both sizes agree; a window
// system whose windows include their frame (Win32) sets its extents.
class TForm : public TControl {
public:
    TForm(std::string name, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Returns whether the window is to be on screen: visible, and its construction has ended.
    // A peer shows the window exactly while this holds; until the end of the construction the
    // window stays off screen whatever its Visible says.
    bool Showing() const { return Visible() && constructed_; }
    // The construction has ended (the application calls this): from now on the window may show.
    void ConstructionEnded();
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

    // Return the inside's size: the outer size less the frame's extent.
    int ClientWidth() const { return Width() - frameWidth_; }
    int ClientHeight() const { return Height() - frameHeight_; }
    // Set the outer size to the inside's size plus the frame's extent.
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    // Returns the frame's horizontal extent, left and right border together.
    int FrameWidth() const { return frameWidth_; }
    // Returns the frame's vertical extent, caption and borders together.
    int FrameHeight() const { return frameHeight_; }
    // Takes the frame's extents as the window system reports them. On each axis the size that
    // was set last stays: a client size set last (the view's) keeps the inside, an outer size
    // set last (the panel's) keeps the outside.
    void SetFrameExtents(int width, int height);
    // Returns the client area: (0, 0) and the client size.
    TRect AlignArea() const override { return {0, 0, ClientWidth(), ClientHeight()}; }
    // Records the client size as the window system reports it (after the user resized the window);
    // when the size changed, runs OnResize inside Dispatch.
    void ClientResized(int width, int height);
    // Runs after the window system changed the client size (ClientResized).
    TNotifyEvent OnResize;
    // Returns whether the window takes the room the window system has for it, where windows are
    // not sized by the user (the page: the screen's room right of and below its place, or the
    // screen's width on a narrow screen), in the screen's device pixels, reported through
    // ClientResized (and at once, quietly, when the window starts to fill it: TPeer::Room); where
    // the user sizes the windows (Qt, Win32) it changes nothing. False at first.
    bool FillsRoom() const { return fillsRoom_; }
    void SetFillsRoom(bool fills);
    // Records the frame's place as the window system reports it (after the user moved the window).
    void Moved(int left, int top);

    // Returns the control of this form that has or last had the keyboard focus, if any.
    TControl* ActiveControl() const { return activeControl_; }
    // Returns the control that takes the keyboard focus when the window gets it: the active
    // control while it can take the focus, else the first in the tab sequence that can; or null.
    TControl* ControlToFocus() const;
    // Returns the control that Tab (forward) or Shift+Tab gives the focus after current (null:
    // from the start or the end), through the tab sequences of the form and of its containers,
    // skipping controls that cannot take the focus, round the end; null when none can.
    TControl* NextInTabSequence(const TControl* current, bool forward) const;
    // Records that control got the keyboard focus; the control that had it before gets DoExit.
    // Returns whether that DoExit ran to its end; for the control that has the focus already,
    // whether the DoExit of the move that gave it the focus did.
    bool FocusControl(TControl* control);
    // Closes the form as its title-bar button does: the main form ends the application, any other only hides.
    void Close();
    // The user pressed Tab (forward) or Shift+Tab on from, a control of this form, where the
    // window system leaves the Tab key to the program: the focus moves to NextInTabSequence.
    void TabPressed(TControl& from, bool forward);
    // Returns whether Tab (forward) or Shift+Tab from `from` goes round the end of the tab
    // sequence, where a page that joins windows into one order leaves this window instead.
    bool TabGoesRound(const TControl& from, bool forward) const;
    // The Tab key brought the focus into this window from another: the first control that can
    // take it (forward) or the last gets the focus.
    void TabInto(bool forward);
    // Returns whether the form takes the user's input: not while the error box is open.
    bool TakesInput() const;

    // Returns the application that owns the form (null for a form built on its own, as in tests).
    TFormOwner* Owner() const { return owner_; }
    void SetOwner(TFormOwner* owner) { owner_ = owner; }
    // Runs handler as an event handler of this form through its owner, which reports an error
    // that escapes it; without an owner the error travels on. Returns whether it ran to its end.
    bool Dispatch(const std::function<void()>& handler);
    // Sounds the warning beep through the owner.
    void Beep();
    // Returns the system's decimal separator through the owner ('.' without one).
    char32_t DecimalSeparator() const;

    TNotifyEvent OnCreate;

    // --- Direct input: keys of the form as a whole ---
    // Returns whether a key pressed while the form is active was used up (true while the error
    // box is open); runs the handler inside Dispatch. The backend passes every key of the form's
    // window that no edit takes (the view has no edit: all of them), and lets the toolkit handle
    // those not used up. Its handler returns whether it used the key.
    // A form that closes on Escape (ClosesOnEscape) takes Escape without Shift, Ctrl or Alt that
    // its handler leaves, and closes as Close does.
    using TKeyEvent = std::function<bool(TControl* Sender, TKeyCode Key, TShiftState Shift)>;
    TKeyEvent OnKeyDown;
    bool KeyDown(TKeyCode Key, TShiftState Shift);
    // Returns whether Escape closes the form (a window that only shows something: help, a report); false at first.
    bool ClosesOnEscape() const { return closesOnEscape_; }
    void SetClosesOnEscape(bool closes) { closesOnEscape_ = closes; }
    // Returns whether the window stays in front of the windows that do not (a report beside the
    // view that the view's raising must not hide); where the window system stacks windows by the
    // program's word only (the page); false at first.
    bool KeptInFront() const { return keptInFront_; }
    void SetKeptInFront(bool kept) { keptInFront_ = kept; }

    // --- Direct input: characters typed in the form as a whole ---
    // The same keys as KeyDown, as the characters they type on the user's keyboard layout (the
    // number pad's digits too): the backend passes each character the window system says a key
    // typed, after that key's KeyDown. Returns whether the character was used up (true while the
    // error box is open); runs the handler inside Dispatch only for a character that
    // IsTypedCharacter takes, and never for one whose key KeyDown used up: a key the program
    // binds by its code types nothing, so no key acts twice. Its handler returns whether it used it.
    using TKeyTypedEvent = std::function<bool(TControl* Sender, char32_t Key, TShiftState Shift)>;
    TKeyTypedEvent OnKeyTyped;
    bool KeyTyped(char32_t Key, TShiftState Shift);

private:
    void SizeSet(bool width, bool height) override;

    std::string caption_;
    TColor color_ = TColor::clBtnFace;
    TControl* activeControl_ = nullptr;
    bool exitCompleted_ = true;
    bool constructed_ = false;
    bool closesOnEscape_ = false;
    bool keptInFront_ = false;
    bool fillsRoom_ = false;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool clientWidthKept_ = false, clientHeightKept_ = false;
    TFormOwner* owner_ = nullptr;
    bool keyUsed_ = false; // the last KeyDown was used up: the characters of its key are dropped
};

// Gives form and every control below it their peers from factory, each parent's before its
// children's, then tells factory the tab sequence of every container that has two or more.
void AttachPeers(TForm& form, TPeerFactory& factory);
