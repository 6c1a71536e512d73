// The page's elements as the web backend asks for them. Each function calls the page's
// script (page.js); an element is known there by the address of the peer that owns it.
#pragma once

#include "platform/forms.h"

#include <cstdint>
#include <string>

// Builds the element of a control of the given kind ("form", "panel", "image", "text",
// "button", "edit", "spinedit", "slider"), with the control's name as id, inside parent's (null: the page).
void DomCreate(const void* peer, const void* parent, const char* kind, const std::string& name);
// Removes the element and stops everything it had running (timers, drags).
void DomRemove(const void* peer);
// Places the element in its parent's client area (a form: on the page, by its outer frame).
void DomPlace(const void* peer, const TRect& place, bool visible, bool enabled);
// Gives the element a font: its family where the browser has it, else the fallbacks, at a pixel height.
void DomFont(const void* peer, const TFont& font);
// Tells the page the fallback fonts (TFont::FallbackFamilies), which stand in for a missing
// family in the controls and in the page's own texts (title bars, the error box).
void DomFallbackFonts();
// Places a part of a spin edit's element (0 the text field, 1 the up arrow, -1 the down arrow)
// within it.
void DomPlacePart(const void* peer, int part, const TRect& place);
// Sets a text: a window's caption, a button's or label's caption, an edit's content (whole, NUL
// characters too).
void DomText(const void* peer, const std::string& text);
// Names the element's control by the text of the element with id label ("": no name), and a spin
// edit's arrows by that text and their direction.
void DomLabel(const void* peer, const std::string& label);
// Names the element's control by name itself ("": by its label, as DomLabel says).
void DomName(const void* peer, const std::string& name);
// Makes a spin edit's field a spin button of the range min..max holding now.
void DomSpinRange(const void* peer, int min, int max, int now);
// Sets a window's background: white or the button face.
void DomWhite(const void* peer, bool white);
// Shows cursor ("": the page's default, "grab", "move": CSS cursor names) while the pointer is over an image's canvas.
void DomCursor(const void* peer, const char* cursor);
// Gives a control's element its position in the page's sequence of focusable elements (from 1).
void DomTabIndex(const void* peer, int order);
// Shows a spin edit's held arrow (1 up, -1 down, 0 none) and runs its repeat timer every delayMs.
void DomArrows(const void* peer, int held, int delayMs);
// Shows a slider's range (min to max), step and value.
void DomSlider(const void* peer, int min, int max, int step, int value);
// Gives the element the keyboard focus.
void DomFocus(const void* peer);
// Shows rows of 24-bit B, G, R pixels unscaled at the top-left corner of an image's canvas.
void DomPaint(const void* peer, const uint8_t* pixels, int width, int height, int bytesPerLine);
// Opens a popup menu at (x, y) of an image's pixels: items one a line, a submenu's right after it,
// each a '>' for every submenu it lies in, its flags (c: a check item, r: a radio item, s: a
// separator, m: a submenu, x: checked, d: disabled), a tab, its caption, a tab, its key text.
void DomPopup(const void* peer, double x, double y, const std::string& items);
// Opens the page's modal error box: caption, error icon, message, OK. Its closing is told to
// backend (events.cpp); a report that comes while it is open waits for it.
void DomShowError(const void* backend, const std::string& caption, const std::string& message);
// Sounds the warning beep.
void DomBeep();
// Returns the decimal separator of the browser's language.
char32_t DomDecimalSeparator();
// Returns the page's desktop, where the windows lie: (0, 0) and its size in CSS pixels.
TRect DomDesktopArea();
// Tells the page whether Escape closes a window: the page then gives it the keys when it appears
// and when it is pressed on.
void DomClosesOnEscape(const void* peer, bool closes);
// Tells the page whether a window stays in front of the windows that do not.
void DomKeptInFront(const void* peer, bool kept);
// Tells the page whether a window takes the room it has (TForm::FillsRoom): the page then reports
// that room's size in device pixels (pj_client_resized) and shows the client area at the screen's
// pixel ratio, one device pixel a pixel.
void DomFillsRoom(const void* peer, bool fills);
// Returns the client size of the room a window that fills it has now, in device pixels.
TRect DomRoom(const void* peer);
// Returns whether the screen is narrow (a phone held upright), where the page lays its windows out one above another.
bool DomNarrowScreen();
// Removes what is left of the program's windows and says on the page that the program has ended.
void DomEnded();
