// The page's events, as its script (page.js) passes them in: each names the peer of the control
// it happened to and runs through the backend's Deliver, every handler through the form's Dispatch.
#include "dom.h"
#include "peers.h"
#include "webbackend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs an event of control's element, seen as a control of class T; other controls ignore it.
template <class T, class F>
void Deliver(TDomPeer* peer, F&& event)
{
    if (auto* control = dynamic_cast<T*>(&peer->Control())) peer->Backend().Deliver([&] { event(*control); });
}

// Returns the controls of form that the Tab key visits, in its order.
std::vector<TControl*> TabSequence(TControl& container)
{
    std::vector<TControl*> order;
    for (const auto& child : container.Controls()) {
        if (child->CanFocus() && child->TabOrder() >= 0) order.push_back(child.get());
        for (TControl* inner : TabSequence(*child)) order.push_back(inner);
    }
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->TabOrder() < b->TabOrder(); });
    return order;
}

// Key codes as the page passes them: a character's code point, or one of these.
constexpr int kKeyUp = -1, kKeyDown = -2, kKeyEnter = -3;

} // namespace

extern "C" {

// A button was clicked (by the mouse or by its key).
EMSCRIPTEN_KEEPALIVE void pj_click(TDomPeer* peer)
{
    Deliver<TButton>(peer, [](TButton& b) { b.OwnerForm()->Dispatch([&] { b.Click(); }); });
}

// The user changed an edit's text (typing, deleting, pasting, cutting).
EMSCRIPTEN_KEEPALIVE void pj_text(TDomPeer* peer, const char* text)
{
    Deliver<TEdit>(peer, [text](TEdit& e) { e.OwnerForm()->Dispatch([&] { e.SetText(text); }); });
}

// A control's element got the keyboard focus.
EMSCRIPTEN_KEEPALIVE void pj_focus(TDomPeer* peer)
{
    // FocusControl reports a failing OnExit itself.
    Deliver<TControl>(peer, [](TControl& c) { c.OwnerForm()->FocusControl(&c); });
}

// A key went down in a spin edit's field. Returns 1 when the program took it (the page then
// drops it), 0 when the field handles it as usual.
EMSCRIPTEN_KEEPALIVE int pj_spin_key(TDomPeer* peer, int key)
{
    int taken = 0;
    Deliver<TSpinEdit>(peer, [&](TSpinEdit& s) {
        if (key == kKeyUp || key == kKeyDown) {
            taken = 1;
            s.OwnerForm()->Dispatch([&] { s.Step(key == kKeyUp ? 1 : -1); });
        } else if (key == kKeyEnter || (key > 0 && !TSpinEdit::Typable(char32_t(key), DomDecimalSeparator()))) {
            taken = 1;
            s.OwnerForm()->Beep();
        }
    });
    return taken;
}

// An arrow of a spin edit was pressed (1 up, -1 down) by mouse, pen or touch.
EMSCRIPTEN_KEEPALIVE void pj_arrow_press(TDomPeer* peer, int direction)
{
    Deliver<TSpinEdit>(peer, [direction](TSpinEdit& s) { s.OwnerForm()->Dispatch([&] { s.PressArrow(direction); }); });
}

// The repeat timer of a held arrow ran out.
EMSCRIPTEN_KEEPALIVE void pj_arrow_repeat(TDomPeer* peer)
{
    Deliver<TSpinEdit>(peer, [](TSpinEdit& s) { s.OwnerForm()->Dispatch([&] { s.RepeatArrow(); }); });
}

// The held arrow was let go.
EMSCRIPTEN_KEEPALIVE void pj_arrow_release(TDomPeer* peer)
{
    Deliver<TSpinEdit>(peer, [](TSpinEdit& s) { s.ReleaseArrow(); });
}

// The Tab key (backward with Shift) went down on a control of a window: the focus moves on within it.
EMSCRIPTEN_KEEPALIVE void pj_tab(TDomPeer* peer, int backward)
{
    Deliver<TControl>(peer, [backward](TControl& c) {
        const std::vector<TControl*> order = TabSequence(*c.OwnerForm());
        if (order.empty()) return;
        const auto at = std::find(order.begin(), order.end(), &c);
        const size_t n = order.size(), i = at == order.end() ? (backward ? 0 : n - 1) : size_t(at - order.begin());
        order[(i + (backward ? n - 1 : 1)) % n]->SetFocus();
    });
}

// A window's close button was clicked.
EMSCRIPTEN_KEEPALIVE void pj_close(TDomPeer* peer)
{
    Deliver<TForm>(peer, [](TForm& f) { f.Dispatch([&] { f.Close(); }); });
}

// The user dragged a window by its title bar to (left, top) on the page.
EMSCRIPTEN_KEEPALIVE void pj_moved(TDomPeer* peer, int left, int top)
{
    Deliver<TForm>(peer, [left, top](TForm& f) { f.Moved(left, top); });
}

// The page shows a window's images afresh, as after an expose: the bitmap as it is now.
EMSCRIPTEN_KEEPALIVE void pj_expose(TDomPeer* peer)
{
    peer->Repaint();
}

} // extern "C"
