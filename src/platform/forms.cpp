/*
 * Keeps a tree of controls with a form at its root and mirrors it in on-screen widgets, the peers.
 * A setter stores the value in the control, then Changed tells the peer, if there is one, through
 * Sync. AttachPeers makes the peers, parents before children. User input is ignored while the
 * form's TakesInput is false; otherwise its handler runs inside the form's Dispatch. The form
 * remembers the active control, and FocusControl runs the DoExit of the one being left.
 */
#include "forms.h"

#include "convert.h"

#include <algorithm>
#include <stdexcept>

const std::vector<std::string>& TFont::FallbackFamilies()
{
    static const std::vector<std::string> families = {"Nimbus Sans Narrow", "Arial Narrow", "Liberation Sans Narrow"};
    return families;
}

const std::vector<std::string>& TFont::FallbackFamilies(const std::string& family)
{
    // Nimbus Mono PS comes with the set-up (fonts-urw-base35) and has Courier's widths.
    static const std::vector<std::string> monospace = {"Nimbus Mono PS", "Liberation Mono", "DejaVu Sans Mono"};
    return family == kMonospaceFamily ? monospace : FallbackFamilies();
}

char32_t TypedCharacter(const TKeyPress& press)
{
    // Tested before the modifiers, so Enter gives a carriage return even with Control held; 0
    // stands for no character.
    if (press.key == TKey::Enter) return U'\r';
    if (press.control || press.alt || press.meta || press.text.empty()) return 0;
    return press.text.front();
}

TControl::TControl(TControl* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

TControl::~TControl()
{
    // A child's on-screen widget lives inside its parent's, so children go first.
    children_.clear();
    peer_.reset();
}

TForm* TControl::OwnerForm()
{
    TControl* control = this;
    while (control->parent_) control = control->parent_;
    // The cast is unchecked: the topmost control must be a TForm, whose constructor passes a null
    // parent.
    return static_cast<TForm*>(control);
}

void TControl::Changed()
{
    if (peer_) peer_->Sync();
}

// A client-aligned child works out its place from its parent, so its own fields do not change when
// the parent does, and its peer must be told separately. Parents are synced before the controls
// below them.
void TControl::AlignChildren()
{
    for (const auto& child : children_) {
        if (child->align_ == TAlign::alClient && child->peer_) child->peer_->Sync();
        child->AlignChildren();
    }
}

std::vector<TControl*> TControl::TabSequence() const
{
    std::vector<TControl*> order;
    for (const auto& child : children_)
        if (child->tabOrder_ >= 0) order.push_back(child.get());
    // Stable, so children with equal tab orders keep their order in children_: the orders 1, -1,
    // 0, 1 give the third, first and fourth child.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->tabOrder_ < b->tabOrder_; });
    return order;
}

TRect TControl::Place() const
{
    // The stored bounds of a client-aligned control are ignored. AlignArea asks the parent's Place
    // in turn, so nested client alignment resolves up the tree.
    if (align_ == TAlign::alClient && parent_) return parent_->AlignArea();
    return {left_, top_, width_, height_};
}

TRect TControl::AlignArea() const
{
    const TRect place = Place();
    return {0, 0, place.Width, place.Height};
}

bool TControl::SetFocus()
{
    if (peer_) peer_->TakeFocus();
    // If TakeFocus has already led to FocusReceived, this call finds the control active and
    // returns the remembered result, so the previous control's OnExit does not run twice.
    return OwnerForm()->FocusControl(this);
}

void TControl::FocusReceived()
{
    TForm* form = OwnerForm();
    // Destroying the windows moves the window system's focus on: no concern of the forms at their end.
    if ((form->Owner() && form->Owner()->DestroyingForms()) || !CanFocus()) return;
    form->FocusControl(this); // reports a failing OnExit itself
}

std::unique_ptr<TPeer> TControl::MakePeer(TPeerFactory&, TPeer*)
{
    throw std::logic_error("no peer for control " + name_);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    RecordBounds(left, top, width, height);
    SizeSet(true, true);
    Changed();
    AlignChildren();
}

// Stores the bounds without syncing the peer, so that a size or position reported by the window is
// not sent back to it.
void TControl::RecordBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// Moving needs no AlignChildren, since AlignArea uses only the width and height of the place.
void TControl::SetLeft(int v) { left_ = v; Changed(); }
void TControl::SetTop(int v) { top_ = v; Changed(); }
void TControl::SetWidth(int v) { width_ = v; SizeSet(true, false); Changed(); AlignChildren(); }
void TControl::SetHeight(int v) { height_ = v; SizeSet(false, true); Changed(); AlignChildren(); }
void TControl::SetVisible(bool v) { visible_ = v; Changed(); }
void TControl::SetEnabled(bool v) { enabled_ = v; Changed(); }
void TControl::SetAlign(TAlign v) { align_ = v; Changed(); AlignChildren(); }
void TControl::SetTabOrder(int v) { tabOrder_ = v; Changed(); }
void TControl::SetFont(const TFont& v) { font_ = v; Changed(); }
void TControl::SetLabel(const TStaticText* v) { label_ = v; Changed(); }
void TControl::SetAccessibleName(const std::string& v) { accessibleName_ = v; Changed(); }

void TControl::SetPeer(std::unique_ptr<TPeer> peer)
{
    peer_ = std::move(peer);
    // Brings the new widget up to date with all that was set before it existed.
    Changed();
}

std::unique_ptr<TPeer> TPanel::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakePanel(*this, *parent); }
std::unique_ptr<TPeer> TImage::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeImage(*this, *parent); }
std::unique_ptr<TPeer> TStaticText::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeStaticText(*this, *parent); }
std::unique_ptr<TPeer> TButton::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeButton(*this, *parent); }
std::unique_ptr<TPeer> TEdit::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeEdit(*this, *parent); }
std::unique_ptr<TPeer> TSpinEdit::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeSpinEdit(*this, *parent); }
std::unique_ptr<TPeer> TForm::MakePeer(TPeerFactory& factory, TPeer*) { return factory.MakeForm(*this); }

namespace {

// Gives control and everything below it their peers, parents first.
void AttachTree(TControl& control, TPeerFactory& factory, TPeer* parent)
{
    // The peer must be in place before the loop, because the children's MakePeer dereferences it.
    control.SetPeer(control.MakePeer(factory, parent));
    for (const auto& child : control.Controls()) AttachTree(*child, factory, control.Peer());
}

// Tells factory the tab sequence of container and of every container below it.
void SetTabSequences(const TControl& container, TPeerFactory& factory)
{
    const std::vector<TControl*> order = container.TabSequence();
    if (order.size() >= 2) factory.SetTabSequence(order);
    for (const auto& child : container.Controls()) SetTabSequences(*child, factory);
}

// Appends the controls in the order the Tab key visits them: each container's tab sequence,
// a container's own controls right after it.
void AppendTabOrder(const TControl& container, std::vector<TControl*>& order)
{
    // A container with a negative tab order is missing here, and so is everything below it. A
    // panel of order 0 holding A and B, beside a button C of order 1, gives panel, A, B, C.
    for (TControl* control : container.TabSequence()) {
        order.push_back(control);
        AppendTabOrder(*control, order);
    }
}

} // namespace

void AttachPeers(TForm& form, TPeerFactory& factory)
{
    AttachTree(form, factory, nullptr);
    SetTabSequences(form, factory);
}

TRect TPanel::AlignArea() const
{
    const TRect place = Place();
    return {kBevelWidth, kBevelWidth, place.Width - 2 * kBevelWidth, place.Height - 2 * kBevelWidth};
}

TBitmap& TImage::Bitmap()
{
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
    return *bitmap_;
}

void TImage::Repaint()
{
    if (TPeer* p = Peer()) p->Repaint();
}

TStaticText::TStaticText(TControl* parent, std::string name, std::string caption)
    : TControl(parent, std::move(name)), caption_(std::move(caption)) {}

// Tries the right of the anchor, then below it, then its left. With an anchor of 50 by 20 at (10,
// 10), gap 5 and an area of 100 by 100 at the origin, a 30 by 40 box fits at left 65. A box 40
// wide would end at 105, so it goes below, to (10, 35).
TRect PlaceBeside(const TRect& anchor, int width, int height, const TRect& area, int gap)
{
    // An empty area sets no bounds, so the place on the right is then taken at once.
    const bool bounded = area.Width > 0 && area.Height > 0;
    const auto fits = [&](const TRect& r) {
        return !bounded || (r.Left >= area.Left && r.Top >= area.Top && r.Left + r.Width <= area.Left + area.Width &&
                            r.Top + r.Height <= area.Top + area.Height);
    };
    const TRect right{anchor.Left + anchor.Width + gap, anchor.Top, width, height};
    const TRect candidates[] = {right, {anchor.Left, anchor.Top + anchor.Height + gap, width, height},
                                {anchor.Left - gap - width, anchor.Top, width, height}};
    for (const TRect& r : candidates)
        if (fits(r)) return r;
    TRect moved = right;
    // The maximum is applied last, so a box larger than the area keeps its left and top edges
    // inside: a width of 120 in an area of 100 from 0 gives min(left, -20), then 0.
    moved.Left = std::max(area.Left, std::min(moved.Left, area.Left + area.Width - width));
    moved.Top = std::max(area.Top, std::min(moved.Top, area.Top + area.Height - height));
    return moved;
}

void TImage::SetCursor(TCursor cursor)
{
    if (cursor == cursor_) return;
    cursor_ = cursor;
    Changed();
}

void TStaticText::SetCaption(const std::string& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    Changed();
}

void TStaticText::UserClickedLine(int line)
{
    TForm* form = OwnerForm();
    if (line < 0 || !OnLineClicked || !form->TakesInput()) return;
    form->Dispatch([this, line] {
        if (OnLineClicked) OnLineClicked(this, line);
    });
}

TButton::TButton(TControl* parent, std::string name, std::string caption)
    : TControl(parent, std::move(name)), caption_(std::move(caption)) {}

// Runs the handler directly; only UserClick asks TakesInput and goes through Dispatch.
void TButton::Click()
{
    if (OnClick) OnClick(this);
}

void TButton::UserClick()
{
    TForm* form = OwnerForm();
    if (form->TakesInput()) form->Dispatch([this] { Click(); });
}

TEdit::TEdit(TControl* parent, std::string name, std::string text)
    : TControl(parent, std::move(name)), text_(std::move(text)) {}

void TEdit::SetText(const std::string& text)
{
    // Equal text stops here, so OnChange reports real changes only, and a handler that sets the
    // same text again does not recurse.
    if (text == text_) return;
    SetTextQuietly(text);
    if (OnChange) OnChange(this);
}

void TEdit::SetTextQuietly(const std::string& text)
{
    text_ = text;
    Changed();
}

void TEdit::UserEdit(const std::string& text)
{
    TForm* form = OwnerForm();
    // The text is captured by reference, which relies on Dispatch running the handler before it
    // returns.
    if (form->TakesInput()) form->Dispatch([this, &text] { SetText(text); });
    else Changed(); // the field shows the text it keeps
}

void TEdit::DoExit()
{
    if (OnExit) OnExit(this);
}

TSpinEdit::TSpinEdit(TControl* parent, std::string name, int increment, int minValue, int maxValue, int value)
    : TEdit(parent, std::move(name), std::to_string(value)),
      increment_(increment), minValue_(minValue), maxValue_(maxValue) {}

// The text is the only store of the number. While the user types, the result can lie outside the
// range: with a maximum of 100, "500" gives 500 until DoExit or a step corrects it.
int TSpinEdit::Value() const
{
    return TextToInt(Text(), minValue_);
}

void TSpinEdit::SetValue(int value)
{
    SetText(std::to_string(value));
}

void TSpinEdit::Step(int direction)
{
    // Computed in 64 bits, so a step near the 32-bit limits cannot overflow before the clamp. In
    // the range 0 to 100 with increment 10, a step up from 95 gives 100.
    const int64_t next = int64_t{Value()} + int64_t{direction} * increment_;
    SetValue(static_cast<int>(std::clamp<int64_t>(next, minValue_, maxValue_)));
}

void TSpinEdit::DoExit()
{
    // A text that is no number reads as MinValue, which is in range, so it stays.
    const int value = Value();
    // The correction goes through SetText, so OnChange runs before OnExit, and OnExit already sees
    // a value in range.
    if (value < minValue_) SetValue(minValue_);
    else if (value > maxValue_) SetValue(maxValue_);
    TEdit::DoExit();
}

TRect TSpinEdit::FieldPlace() const
{
    const TRect place = Place();
    return {0, 0, place.Width - kArrowWidth, place.Height};
}

// Places are relative to the control's own corner. The lower arrow takes the odd pixel, so the two
// fill the column: a height of 21 gives 10 above and 11 below.
TRect TSpinEdit::ArrowPlace(int direction) const
{
    const TRect place = Place();
    const int half = place.Height / 2;
    if (direction > 0) return {place.Width - kArrowWidth, 0, kArrowWidth, half};
    return {place.Width - kArrowWidth, half, kArrowWidth, place.Height - half};
}

void TSpinEdit::PressArrow(int direction)
{
    TForm* form = OwnerForm();
    if (!form->TakesInput()) return;
    form->Dispatch([this, direction] {
        if (!SetFocus()) return; // the click ends where the other control's OnExit failed
        // Set before the step, so that ReleaseArrow can clear it if the step fails.
        heldArrow_ = direction;
        repeatDelay_ = kFirstRepeatMs;
        Changed();
        StepHeldArrow();
    });
}

void TSpinEdit::RepeatArrow()
{
    TForm* form = OwnerForm();
    if (!heldArrow_ || !form->TakesInput()) return; // a timer event already queued when the arrow was let go
    form->Dispatch([this] {
        // The first wait was kFirstRepeatMs; from the first repeat on it is kRepeatMs.
        repeatDelay_ = kRepeatMs;
        Changed();
        StepHeldArrow();
    });
}

void TSpinEdit::ReleaseArrow()
{
    // The arrow may already have been let go by a failed step; the release that follows then does
    // nothing.
    if (!heldArrow_) return;
    heldArrow_ = 0;
    Changed();
}

void TSpinEdit::StepHeldArrow()
{
    try {
        Step(heldArrow_);
    } catch (...) {
        // The report of the fault waits for the user; no step may come meanwhile.
        ReleaseArrow();
        // Passed on so that the Dispatch around the step still learns of the fault.
        throw;
    }
}

// Returns whether the press is used up and must not reach the text field. "5" gives false and goes
// on to the field; "a" gives true after a beep, and so does Enter, whose carriage return Typable
// refuses. A press without a character gives false.
bool TSpinEdit::KeyPressed(const TKeyPress& press)
{
    if (!OwnerForm()->TakesInput()) return true;
    if (KeyDown(press.key)) return true;
    const char32_t typed = TypedCharacter(press);
    return typed != 0 && !KeyTyped(typed);
}

bool TSpinEdit::KeyDown(TKey key)
{
    if (key != TKey::Up && key != TKey::Down) return false;
    TForm* form = OwnerForm();
    if (form->TakesInput()) form->Dispatch([this, key] { Step(key == TKey::Up ? 1 : -1); });
    // True even when no step was made, so Up and Down are kept from the field in either case.
    return true;
}

bool TSpinEdit::KeyTyped(char32_t c)
{
    TForm* form = OwnerForm();
    if (!form->TakesInput()) return false;
    if (Typable(c, form->DecimalSeparator())) return true;
    form->Beep();
    return false;
}

// Judges single characters, not the whole text: "1-2" can be typed, and Value then reads it as
// minValue_. Control characters such as backspace pass, while carriage return and line feed do
// not.
bool TSpinEdit::Typable(char32_t c, char32_t decimalSeparator)
{
    const bool control = (c < 0x20 && c != '\r' && c != '\n') || c == 0x7f;
    return control || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == decimalSeparator;
}

TForm::TForm(std::string name, std::string caption)
    : TControl(nullptr, std::move(name)), caption_(std::move(caption)) {}

void TForm::SetCaption(const std::string& caption) { caption_ = caption; Changed(); }
void TForm::SetColor(TColor color) { color_ = color; Changed(); }

void TForm::ConstructionEnded()
{
    constructed_ = true;
    Changed();
}

void TForm::SetClientWidth(int v)
{
    SetWidth(v + frameWidth_);
    // Must follow SetWidth, whose SizeSet call clears the flag.
    clientWidthKept_ = true;
}

void TForm::SetClientHeight(int v)
{
    SetHeight(v + frameHeight_);
    clientHeightKept_ = true;
}

void TForm::SizeSet(bool width, bool height)
{
    if (width) clientWidthKept_ = false;
    if (height) clientHeightKept_ = false;
}

// Keeps whichever size was asked for last. A client width set to 400 with no frame becomes an
// outer width of 416 once the frame is 16, whereas an outer width of 400 set by SetWidth stays
// 400.
void TForm::SetFrameExtents(int width, int height)
{
    // Read before the frame fields change, since the client size depends on them.
    const int clientWidth = ClientWidth(), clientHeight = ClientHeight();
    frameWidth_ = width;
    frameHeight_ = height;
    if (clientWidthKept_) SetClientWidth(clientWidth);
    if (clientHeightKept_) SetClientHeight(clientHeight);
    Changed();
}

void TForm::ClientResized(int width, int height)
{
    // Compared before the new bounds are recorded, or no change would ever show. SizeSet is not
    // called, so a client size kept for SetFrameExtents stays kept.
    const bool changed = width != ClientWidth() || height != ClientHeight();
    RecordBounds(Left(), Top(), width + frameWidth_, height + frameHeight_);
    AlignChildren();
    if (changed && OnResize) Dispatch([this] { OnResize(this); });
}

void TForm::SetFillsRoom(bool fills)
{
    if (fills == fillsRoom_) return;
    fillsRoom_ = fills;
    // Without a peer, or with an empty room, the bounds stay as they are; they also stay when
    // filling is switched off. The room counts as client size, so the frame is added to it.
    const TRect room = fills && Peer() ? Peer()->Room() : TRect{};
    if (room.Width > 0 && room.Height > 0) RecordBounds(Left(), Top(), room.Width + frameWidth_, room.Height + frameHeight_);
    Changed();
    AlignChildren();
}

void TForm::Moved(int left, int top)
{
    RecordBounds(left, top, Width(), Height());
}

bool TForm::FocusControl(TControl* control)
{
    if (control == activeControl_) return exitCompleted_;
    TControl* previous = activeControl_;
    // Recorded before DoExit runs, so a call for the same control from within OnExit returns at
    // once. It stays recorded when OnExit fails; callers learn of that from the result.
    activeControl_ = control;
    exitCompleted_ = false; // stays so when the fault travels on without an owner
    exitCompleted_ = !previous || Dispatch([previous] { previous->DoExit(); });
    return exitCompleted_;
}

TControl* TForm::ControlToFocus() const
{
    // The remembered control may have become unable to take the focus; the first one that can
    // stands in, or null if there is none.
    if (activeControl_ && activeControl_->CanFocus()) return activeControl_;
    return NextInTabSequence(nullptr, true);
}

TControl* TForm::NextInTabSequence(const TControl* current, bool forward) const
{
    std::vector<TControl*> order;
    AppendTabOrder(*this, order);
    if (!forward) std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), current);
    // A null or unlisted control starts the search at the first entry.
    const size_t start = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
    // Wraps round and tries current last, so a sole focusable control is its own successor. From C
    // in A, B, C the start is 3, and 3 % 3 leads to A. An empty order skips the loop and its
    // division.
    for (size_t i = 0; i < order.size(); ++i) {
        TControl* candidate = order[(start + i) % order.size()];
        if (candidate->CanFocus()) return candidate;
    }
    return nullptr;
}

void TForm::Close()
{
    if (!TakesInput()) return;
    Dispatch([this] {
        // Closing the main form ends the program; another form is only hidden and can be shown
        // again.
        if (owner_ && owner_->MainForm() == this) owner_->Terminate();
        else SetVisible(false);
    });
}

void TForm::TabPressed(TControl& from, bool forward)
{
    if (!TakesInput()) return;
    if (TControl* next = NextInTabSequence(&from, forward)) next->SetFocus(); // reports a failing OnExit itself
}

bool TForm::TabGoesRound(const TControl& from, bool forward) const
{
    // True when the next control is also the one a fresh entry would reach: in A, B, C that is
    // from C forward and from A backward.
    return NextInTabSequence(&from, forward) == NextInTabSequence(nullptr, forward);
}

void TForm::TabInto(bool forward)
{
    if (!TakesInput()) return;
    if (TControl* first = NextInTabSequence(nullptr, forward)) first->SetFocus();
}

// A form without an owner has no error box to wait for, so it takes input at all times.
bool TForm::TakesInput() const
{
    return !owner_ || !owner_->ErrorBoxOpen();
}

// Returns whether the handler completed. Without an owner nothing catches a fault here: it travels
// to the caller, and true is returned only after success.
bool TForm::Dispatch(const std::function<void()>& handler)
{
    if (owner_) return owner_->Dispatch(handler);
    handler();
    return true;
}

void TForm::Beep()
{
    if (owner_) owner_->Beep();
}

char32_t TForm::DecimalSeparator() const
{
    return owner_ ? owner_->DecimalSeparator() : U'.';
}
