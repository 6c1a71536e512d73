// The page's events, as its script (page.js) passes them in: each names the peer of the control
// it happened to and runs through the backend's Deliver into the models' entry points, which
// report faults and refuse input while the error box is open themselves.
#include "peers.h"
#include "webbackend.h"

#include <emscripten.h>

#include <string>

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

} // namespace

extern "C" {

// A button was clicked (by the mouse or by its key).
EMSCRIPTEN_KEEPALIVE void pj_click(TDomPeer* peer)
{
    Deliver<TButton>(peer, [](TButton& b) { b.UserClick(); });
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

// The page shows an image afresh, as a window system does on an expose: the bitmap as it is now.
EMSCRIPTEN_KEEPALIVE void pj_expose(TDomPeer* peer)
{
    peer->Repaint();
}

// The user closed the error box that backend opened.
EMSCRIPTEN_KEEPALIVE void pj_error_box_closed(TWebBackend* backend)
{
    backend->ErrorBoxClosed();
}

} // extern "C"
