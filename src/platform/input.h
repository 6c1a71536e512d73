// The pointer, the wheel and the keys as the models take them, free of any window system.
//
// A backend turns its toolkit's events into these values and calls the entry points of the
// controls (TImage's mouse entry points, TForm::KeyDown and KeyTyped, TPopupMenu's choice); each entry point
// runs its handler inside the form's Dispatch and takes nothing while the error box is open.
#pragma once

// The button of a press or a release.
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The modifier keys held at an event.
struct TShiftState {
    bool Shift = false, Ctrl = false, Alt = false;
    bool operator==(const TShiftState&) const = default;
};

// The keys that mean something to a form, by the character or function they stand for
// (Plus is '+' of either the main keys or the keypad; Z and Y are the keys that type those
// letters, and C the key that types "c"; Menu is the context-menu key). Every other key is Other.
enum class TKeyCode { Left, Right, Up, Down, Home, Escape, F, F1, F10, Plus, Minus, Z, Y, C, Menu, Other };

// Returns whether c, typed with shift held, is a character a form takes as typed: not a control
// character (below U+0020, U+007F..U+009F), and not held with Ctrl or Alt alone (a shortcut);
// Ctrl and Alt together are AltGr on Windows, which types the third character of a key.
bool IsTypedCharacter(char32_t c, TShiftState shift);

// One notch of a mouse wheel, in the units that Qt and Win32 report: 120.
inline constexpr double kWheelNotch = 120;

// Returns the wheel units (positive: the wheel turned away from the user) of a browser's wheel
// event: deltaY pixels (deltaMode 0) count 100 to the notch, lines (1) and pages (2) one each.
double PageWheelDelta(double deltaY, int deltaMode);
