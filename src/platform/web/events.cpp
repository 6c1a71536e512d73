// The page's events, as its script (page.js) passes them in: each names the peer of the control
// it happened to and runs through the backend's Deliver into the models' entry points, which
// report faults and refuse input while the error box is open themselves.
#include "peers.h"
#include "webbackend.h"

#include "platform/input.h"
#include "platform/slider.h"

#include <string>

#include <emscripten.h>

#include <vector>

namespace {

// Runs an event of control's element, seen as a control of class T; other controls ignore it.
template <class T, class F>
void Deliver(TDomPeer* peer, F&& event)
{
    if (auto* control = dynamic_cast<T*>(&peer->Control())) peer->Backend().Deliver([&] { event(*control); });
}

// Keys as the page passes them (page.js kKeys); every other key is 0.
constexpr int kKeyUp = 1, kKeyDown = 2, kKeyEnter = 3;
// The modifiers as the page passes them, one bit each.
constexpr int kControl = 1, kAlt = 2, kMeta = 4;

// Returns the key press as the models take it.
TKeyPress KeyPressOf(int key, int character, int modifiers)
{
    TKeyPress press;
    press.key = key == kKeyUp ? TKey::Up : key == kKeyDown ? TKey::Down : key == kKeyEnter ? TKey::Enter : TKey::Other;
    if (character > 0) press.text = std::u32string(1, static_cast<char32_t>(character));
    press.control = modifiers & kControl;
    press.alt = modifiers & kAlt;
    press.meta = modifiers & kMeta;
    return press;
}

// A slider's keys as the page passes them (page.js kSliderKeys), from 1; every other key is 0.
constexpr TKey kSliderKeys[] = {TKey::Other, TKey::Left, TKey::Right, TKey::Up, TKey::Down,
                                TKey::PageUp, TKey::PageDown, TKey::Home, TKey::End};

// Returns the modifier keys as the page passes them: 1 Shift, 2 Ctrl, 4 Alt.
TShiftState ShiftOf(int bits) { return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0}; }

// Returns the button of a pointer event's button number (0 the main one, 1 the middle, 2 the right).
TMouseButton ButtonOf(int button)
{
    return button == 1 ? TMouseButton::mbMiddle : button == 2 ? TMouseButton::mbRight : TMouseButton::mbLeft;
}

// Returns what a key (the browser's KeyboardEvent.key) means to a form.
TKeyCode KeyCodeOf(const std::string& key)
{
    static const struct { const char* name; TKeyCode code; } kKeys[] = {
        {"ArrowLeft", TKeyCode::Left}, {"ArrowRight", TKeyCode::Right}, {"ArrowUp", TKeyCode::Up},
        {"ArrowDown", TKeyCode::Down}, {"Home", TKeyCode::Home}, {"Escape", TKeyCode::Escape},
        {"f", TKeyCode::F}, {"F", TKeyCode::F}, {"F1", TKeyCode::F1}, {"F10", TKeyCode::F10},
        {"+", TKeyCode::Plus}, {"-", TKeyCode::Minus}, {"z", TKeyCode::Z}, {"Z", TKeyCode::Z},
        {"y", TKeyCode::Y}, {"Y", TKeyCode::Y}, {"c", TKeyCode::C}, {"C", TKeyCode::C},
        {"ContextMenu", TKeyCode::Menu},
    };
    for (const auto& k : kKeys)
        if (key == k.name) return k.code;
    return TKeyCode::Other;
}

} // namespace

extern "C" {

// A button was clicked (by the mouse or by its key).
EMSCRIPTEN_KEEPALIVE void pj_click(TDomPeer* peer)
{
    Deliver<TButton>(peer, [](TButton& b) { b.UserClick(); });
}

// A text was clicked on its line-th line (from 0).
EMSCRIPTEN_KEEPALIVE void pj_text_line(TDomPeer* peer, int line)
{
    Deliver<TStaticText>(peer, [line](TStaticText& t) { t.UserClickedLine(line); });
}

// The user changed an edit's text (typing, deleting, pasting, cutting) to the length bytes of
// UTF-8 at text, which may hold NUL characters like any other.
EMSCRIPTEN_KEEPALIVE void pj_text(TDomPeer* peer, const char* text, int length)
{
    const std::string typed(text, static_cast<size_t>(length));
    Deliver<TEdit>(peer, [&typed](TEdit& e) { e.UserEdit(typed); });
}

// A control's element got the keyboard focus.
EMSCRIPTEN_KEEPALIVE void pj_focus(TDomPeer* peer)
{
    Deliver<TControl>(peer, [](TControl& c) { c.FocusReceived(); });
}

// A key went down in a spin edit's field: the key (kKeyUp...), the code point of the character it
// types (0: none) and the modifiers held. Returns 1 when the field is to drop it, 0 when it
// handles it as usual.
EMSCRIPTEN_KEEPALIVE int pj_spin_key(TDomPeer* peer, int key, int character, int modifiers)
{
    bool drop = false;
    Deliver<TSpinEdit>(peer, [&](TSpinEdit& s) { drop = s.KeyPressed(KeyPressOf(key, character, modifiers)); });
    return drop;
}

// An arrow of a spin edit was pressed (1 up, -1 down) by mouse, pen or touch.
EMSCRIPTEN_KEEPALIVE void pj_arrow_press(TDomPeer* peer, int direction)
{
    Deliver<TSpinEdit>(peer, [direction](TSpinEdit& s) { s.PressArrow(direction); });
}

// The repeat timer of a held arrow ran out.
EMSCRIPTEN_KEEPALIVE void pj_arrow_repeat(TDomPeer* peer)
{
    Deliver<TSpinEdit>(peer, [](TSpinEdit& s) { s.RepeatArrow(); });
}

// The held arrow was let go.
EMSCRIPTEN_KEEPALIVE void pj_arrow_release(TDomPeer* peer)
{
    Deliver<TSpinEdit>(peer, [](TSpinEdit& s) { s.ReleaseArrow(); });
}

// The Tab key (Shift+Tab: backward) went down on a control: the focus moves on within its window.
EMSCRIPTEN_KEEPALIVE void pj_tab(TDomPeer* peer, int backward)
{
    Deliver<TControl>(peer, [backward](TControl& c) { c.OwnerForm()->TabPressed(c, !backward); });
}

// Returns 1 when Tab (Shift+Tab: backward) on a control would go round its window's sequence:
// the page then gives the focus to the next window in its own order instead.
EMSCRIPTEN_KEEPALIVE int pj_tab_goes_round(TDomPeer* peer, int backward)
{
    TForm* form = peer->Control().OwnerForm();
    return form && form->TabGoesRound(peer->Control(), !backward);
}

// The Tab key (Shift+Tab: backward) brought the focus into a window from the page's order.
EMSCRIPTEN_KEEPALIVE void pj_tab_into(TDomPeer* peer, int backward)
{
    Deliver<TForm>(peer, [backward](TForm& f) { f.TabInto(!backward); });
}

// A window's close button was clicked.
EMSCRIPTEN_KEEPALIVE void pj_close(TDomPeer* peer)
{
    Deliver<TForm>(peer, [](TForm& f) { f.Close(); });
}

// The user dragged a window by its title bar to (left, top) on the page.
EMSCRIPTEN_KEEPALIVE void pj_moved(TDomPeer* peer, int left, int top)
{
    Deliver<TForm>(peer, [left, top](TForm& f) { f.Moved(left, top); });
}

// The room a window that fills it has (TForm::FillsRoom) is now width x height device pixels.
EMSCRIPTEN_KEEPALIVE void pj_client_resized(TDomPeer* peer, int width, int height)
{
    Deliver<TForm>(peer, [width, height](TForm& f) { f.ClientResized(width, height); });
}

// The page shows an image afresh, as a window system does on an expose: the bitmap as it is now.
EMSCRIPTEN_KEEPALIVE void pj_expose(TDomPeer* peer)
{
    peer->Repaint();
}

// A button went down over an image at (x, y) of its pixels.
EMSCRIPTEN_KEEPALIVE void pj_mouse_down(TDomPeer* peer, int button, double x, double y, int shift)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.MouseDown(ButtonOf(button), ShiftOf(shift), x, y); });
}

// The pointer moved over an image, or anywhere while it holds the pointer: the latest move of a frame.
EMSCRIPTEN_KEEPALIVE void pj_mouse_move(TDomPeer* peer, double x, double y, int shift)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.MouseMove(ShiftOf(shift), x, y); });
}

// A button went up (or the browser took the pointer away) at (x, y).
EMSCRIPTEN_KEEPALIVE void pj_mouse_up(TDomPeer* peer, int button, double x, double y, int shift)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.MouseUp(ButtonOf(button), ShiftOf(shift), x, y); });
}

// The wheel turned over an image: the browser's deltaY in its deltaMode's units.
EMSCRIPTEN_KEEPALIVE void pj_wheel(TDomPeer* peer, double deltaY, int deltaMode, double x, double y, int shift)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.MouseWheel(PageWheelDelta(deltaY, deltaMode), ShiftOf(shift), x, y); });
}

// A right click asked for the context menu at (x, y) of an image.
EMSCRIPTEN_KEEPALIVE void pj_context_popup(TDomPeer* peer, double x, double y)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.ContextPopup(x, y); });
}

// Two touches over an image spread by scale since the last pinch event, about (x, y).
EMSCRIPTEN_KEEPALIVE void pj_pinch(TDomPeer* peer, double scale, double x, double y)
{
    Deliver<TImage>(peer, [=](TImage& i) { i.Pinch(scale, x, y); });
}

// A key went down in a window while none of its controls had the focus (the view): its name,
// the modifiers and the code point of the character it types on the keyboard's layout (0:
// none). Returns 1 when the form used it up, 0 when the browser may handle it.
EMSCRIPTEN_KEEPALIVE int pj_form_key(TDomPeer* peer, const char* key, int shift, int character)
{
    bool used = false;
    Deliver<TForm>(peer, [&](TForm& f) {
        used = f.KeyDown(KeyCodeOf(key), ShiftOf(shift));
        if (character > 0) used = f.KeyTyped(static_cast<char32_t>(character), ShiftOf(shift)) || used;
    });
    return used;
}

// A slider's key went down (page.js kSliderKeys). Returns 1 when the slider used it up, 0 when
// the browser may handle it.
EMSCRIPTEN_KEEPALIVE int pj_slider_key(TDomPeer* peer, int key)
{
    bool used = false;
    const TKey sliderKey = key > 0 && key < 9 ? kSliderKeys[key] : TKey::Other;
    Deliver<TSlider>(peer, [&](TSlider& s) { used = s.KeyDown(sliderKey); });
    return used;
}

// The user moved a slider's thumb with the pointer to value.
EMSCRIPTEN_KEEPALIVE void pj_slider_moved(TDomPeer* peer, int value)
{
    Deliver<TSlider>(peer, [value](TSlider& s) { s.UserMoved(value); });
}

// The page's popup menu of an image closed with the item of line index chosen (see DomPopup).
EMSCRIPTEN_KEEPALIVE void pj_menu_choose(TDomPeer* peer, int index)
{
    auto* image = static_cast<TImagePeer*>(peer);
    Deliver<TImage>(peer, [=](TImage&) { image->PopupMenuClosed(index); });
}

// The page's popup menu of an image closed without a choice.
EMSCRIPTEN_KEEPALIVE void pj_menu_dismiss(TDomPeer* peer)
{
    auto* image = static_cast<TImagePeer*>(peer);
    Deliver<TImage>(peer, [=](TImage&) { image->PopupMenuClosed(-1); });
}

// Returns the most bytes the page reads of a file it hands over.
EMSCRIPTEN_KEEPALIVE int pj_most_bytes_read() { return static_cast<int>(kMostBytesHandedOver); }

// The user chose a file in the file chooser that backend opened: its name and the length bytes
// the page read of it at bytes.
EMSCRIPTEN_KEEPALIVE void pj_file_chosen(TWebBackend* backend, const char* name, const char* bytes, int length)
{
    backend->FileChosen(name, std::string(bytes, static_cast<size_t>(length)));
}

// The user confirmed name in the save box that backend opened.
EMSCRIPTEN_KEEPALIVE void pj_save_name_chosen(TWebBackend* backend, const char* name)
{
    backend->SaveNameChosen(name);
}

// A file called name was dropped on an image: the length bytes the page read of it at bytes.
EMSCRIPTEN_KEEPALIVE void pj_drop_file(TDomPeer* peer, const char* name, const char* bytes, int length)
{
    if (auto* image = dynamic_cast<TImagePeer*>(peer)) image->FileDropped({name, "", std::string(bytes, static_cast<size_t>(length))});
}

// The page could not read the file called name of a drop on an image, for the reason unreadable.
EMSCRIPTEN_KEEPALIVE void pj_drop_unreadable(TDomPeer* peer, const char* name, const char* unreadable)
{
    if (auto* image = dynamic_cast<TImagePeer*>(peer)) image->FileDropped({name, "", std::string(), unreadable});
}

// The page passed the last file of the drop on an image.
EMSCRIPTEN_KEEPALIVE void pj_drop_end(TDomPeer* peer)
{
    auto* image = dynamic_cast<TImagePeer*>(peer);
    if (!image) return;
    const std::vector<TChosenFile> files = image->TakeDropped();
    Deliver<TImage>(peer, [&](TImage& i) { i.FilesDropped(files); });
}

// The address's fragment changed to fragment (without "#").
EMSCRIPTEN_KEEPALIVE void pj_address_changed(TWebBackend* backend, const char* fragment)
{
    backend->AddressChanged(fragment);
}

// The user closed the error box that backend opened.
EMSCRIPTEN_KEEPALIVE void pj_error_box_closed(TWebBackend* backend)
{
    backend->ErrorBoxClosed();
}

} // extern "C"
