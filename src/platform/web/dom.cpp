/*
 * Carries the backend's requests over to the page's script. Each C++ function breaks its arguments
 * down into numbers and addresses and calls an EM_JS function, whose JavaScript body rebuilds
 * strings and booleans and passes them to Page. Nothing is kept on this side: a peer is just an
 * address that serves the script as a key. The calls run to their end before they return, and
 * strings are copied out of the program's memory on the way, so a temporary string is enough as an
 * argument.
 */
#include "dom.h"

#include <emscripten.h>

// The page's script keeps the elements; these are the calls into it. Strings cross as UTF-8.
EM_JS(void, js_create, (const void* peer, const void* parent, const char* kind, const char* name),
      { Page.create(peer, parent, UTF8ToString(kind), UTF8ToString(name)); });
EM_JS(void, js_remove, (const void* peer), { Page.remove(peer); });
// A bool crosses as the int 0 or 1; the !! turns it back into a JavaScript boolean, so that Page
// gets true or false and not a number.
EM_JS(void, js_place, (const void* peer, int left, int top, int width, int height, int visible, int enabled),
      { Page.place(peer, left, top, width, height, !!visible, !!enabled); });
EM_JS(void, js_font, (const void* peer, const char* name, int height), { Page.font(peer, UTF8ToString(name), height); });
EM_JS(void, js_fallback_fonts, (const char* families), { Page.fallbackFonts(UTF8ToString(families)); });
EM_JS(void, js_place_part, (const void* peer, int part, int left, int top, int width, int height),
      { Page.placePart(peer, part, left, top, width, height); });
// A text crosses with its length: it may hold NUL characters.
EM_JS(void, js_text, (const void* peer, const char* text, int length),
      { Page.text(peer, new TextDecoder().decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, js_label, (const void* peer, const char* label), { Page.label(peer, UTF8ToString(label)); });
EM_JS(void, js_name, (const void* peer, const char* name), { Page.name(peer, UTF8ToString(name)); });
EM_JS(void, js_spin_range, (const void* peer, int min, int max, int now), { Page.spinRange(peer, min, max, now); });
EM_JS(void, js_white, (const void* peer, int white), { Page.white(peer, !!white); });
EM_JS(void, js_cursor, (const void* peer, const char* cursor), { Page.cursor(peer, UTF8ToString(cursor)); });
EM_JS(void, js_tab_index, (const void* peer, int order), { Page.tabIndex(peer, order); });
EM_JS(void, js_arrows, (const void* peer, int held, int delay), { Page.arrows(peer, held, delay); });
EM_JS(void, js_slider, (const void* peer, int min, int max, int step, int value),
      { Page.slider(peer, min, max, step, value); });
EM_JS(void, js_focus, (const void* peer), { Page.focus(peer); });
// Unlike the strings, the pixels are not copied here: Page.paint gets the whole heap and the
// address as an index into it. HEAPU8 is looked up at each call because Emscripten replaces that
// view when the memory grows.
EM_JS(void, js_paint, (const void* peer, const uint8_t* pixels, int width, int height, int stride),
      { Page.paint(peer, HEAPU8, pixels, width, height, stride); });
EM_JS(void, js_show_error, (const void* backend, const char* caption, const char* message),
      { Page.showError(backend, UTF8ToString(caption), UTF8ToString(message)); });
EM_JS(void, js_popup, (const void* peer, double x, double y, const char* items),
      { Page.popup(peer, x, y, UTF8ToString(items)); });
EM_JS(void, js_beep, (), { Page.beep(); });
EM_JS(int, js_decimal_separator, (), { return Page.decimalSeparator(); });
// An EM_JS function returns a single number, so a size takes two calls, each asking the page anew
// and picking one element of the pair.
EM_JS(int, js_desktop_width, (), { return Page.desktopSize()[0]; });
EM_JS(int, js_desktop_height, (), { return Page.desktopSize()[1]; });
EM_JS(void, js_kept_in_front, (const void* peer, int kept), { Page.keptInFront(peer, !!kept); });
EM_JS(void, js_closes_on_escape, (const void* peer, int closes), { Page.closesOnEscape(peer, !!closes); });
EM_JS(void, js_ended, (), { Page.end(); });
EM_JS(void, js_fills_room, (const void* peer, int fills), { Page.fillsRoom(peer, !!fills); });
EM_JS(int, js_room_width, (const void* peer), { return Page.room(peer)[0]; });
EM_JS(int, js_room_height, (const void* peer), { return Page.room(peer)[1]; });
EM_JS(int, js_narrow_screen, (), { return Page.narrowScreen() ? 1 : 0; });

void DomCreate(const void* peer, const void* parent, const char* kind, const std::string& name)
{
    // A null parent reaches the script as 0, the mark of an element that lies directly on the
    // page.
    js_create(peer, parent, kind, name.c_str());
}

// Just the address is used, so the peer's contents may already be half destroyed. The call has to
// come before another peer is created at the same address, or the two would share a key.
void DomRemove(const void* peer) { js_remove(peer); }

void DomPlace(const void* peer, const TRect& place, bool visible, bool enabled)
{
    js_place(peer, place.Left, place.Top, place.Width, place.Height, visible, enabled);
}

void DomFont(const void* peer, const TFont& font) { js_font(peer, font.Name.c_str(), font.Height); }

void DomFallbackFonts()
{
    std::string lines;
    // Every family ends with a newline, the last one too: families A and B cross as "A\nB\n", and
    // an empty list as an empty string.
    for (const std::string& family : TFont::FallbackFamilies()) lines += family + "\n";
    js_fallback_fonts(lines.c_str());
}

void DomPlacePart(const void* peer, int part, const TRect& place)
{
    js_place_part(peer, part, place.Left, place.Top, place.Width, place.Height);
}
// The length counts bytes, as the subarray of the heap needs: "é" crosses with 2. Strings sent by
// c_str() end at their first NUL instead.
void DomText(const void* peer, const std::string& text) { js_text(peer, text.data(), static_cast<int>(text.size())); }
void DomLabel(const void* peer, const std::string& label) { js_label(peer, label.c_str()); }
void DomName(const void* peer, const std::string& name) { js_name(peer, name.c_str()); }
void DomSpinRange(const void* peer, int min, int max, int now) { js_spin_range(peer, min, max, now); }
void DomWhite(const void* peer, bool white) { js_white(peer, white); }
void DomCursor(const void* peer, const char* cursor) { js_cursor(peer, cursor); }
void DomTabIndex(const void* peer, int order) { js_tab_index(peer, order); }
void DomArrows(const void* peer, int held, int delayMs) { js_arrows(peer, held, delayMs); }
void DomSlider(const void* peer, int min, int max, int step, int value) { js_slider(peer, min, max, step, value); }
void DomFocus(const void* peer) { js_focus(peer); }

void DomPaint(const void* peer, const uint8_t* pixels, int width, int height, int bytesPerLine)
{
    // bytesPerLine is passed apart from width because rows may be padded: 3 pixels fill 9 bytes,
    // yet a row aligned to 4 bytes takes 12.
    js_paint(peer, pixels, width, height, bytesPerLine);
}

void DomShowError(const void* backend, const std::string& caption, const std::string& message)
{
    js_show_error(backend, caption.c_str(), message.c_str());
}

// The whole menu crosses as one string that is not parsed here. A line of ">cx", a tab, "Grid", a
// tab and "G" is a checked check item one submenu deep.
void DomPopup(const void* peer, double x, double y, const std::string& items) { js_popup(peer, x, y, items.c_str()); }

void DomBeep() { js_beep(); }
// The separator comes back as a character code, since a number is all that can be returned: 44
// becomes a comma.
char32_t DomDecimalSeparator() { return static_cast<char32_t>(js_decimal_separator()); }
TRect DomDesktopArea() { return {0, 0, js_desktop_width(), js_desktop_height()}; }
void DomClosesOnEscape(const void* peer, bool closes) { js_closes_on_escape(peer, closes); }
void DomKeptInFront(const void* peer, bool kept) { js_kept_in_front(peer, kept); }
void DomEnded() { js_ended(); }
void DomFillsRoom(const void* peer, bool fills) { js_fills_room(peer, fills); }
TRect DomRoom(const void* peer) { return {0, 0, js_room_width(peer), js_room_height(peer)}; }
bool DomNarrowScreen() { return js_narrow_screen() != 0; }
