/*
 * Holds the help text for the gestures and keys and builds a window, sized to that text, which
 * shows it in a single label.
 */
#include "Interaction/MouseKeys.h"

const char* const kMouseKeysText =
    "Drag with the left button: turn the view (the model follows the pointer)\n"
    "Wheel: zoom about the pointer; + and -: zoom about the centre\n"
    "Drag with the middle button, or Ctrl and the left button: move the view\n"
    "Left, Right, Up, Down: turn by 5 degrees (with Shift: by 1)\n"
    "Home: reset the view;  F: fit the view;  F1: this window\n"
    "Esc: cancel the drag in progress\n"
    "Right click, Shift+F10 or the menu key: the menu\n"
    "With the control net shown: drag a point to move it in the picture plane\n"
    "   (with Shift: along the model's Z axis only)\n"
    "Ctrl+Z: undo a change of the net;  Ctrl+Y or Ctrl+Shift+Z: redo\n"
    "Ctrl+C: copy the picture;  drop a .cpt file here: load that net\n"
    "1 to 8: the surface (menu Surface);  [ and ]: fewer, more stripes";

namespace {

// Has to match the number of lines in kMouseKeysText, since the height is worked out from it; a
// line added there alone would get no room.
const int kLines = 12;
const int kLineHeight = 18;

} // namespace

TMouseKeys_Form::TMouseKeys_Form() : TForm("MouseKeys_Form", "Mouse and keys")
{
    SetBounds(120, 140, 480, 0);
    SetClosesOnEscape(true);
    SetClientWidth(480);
    // 12 lines of 18 make 216, and 16 more leave 8 above and 8 below the label, 232 in all; this
    // replaces the height of 0 given to SetBounds.
    SetClientHeight(kLines * kLineHeight + 16);
    StaticText1 = Add<TStaticText>("StaticText1", kMouseKeysText);
    StaticText1->SetFont({"MS Sans Serif", 13, TFont::TCharset::Default});
    StaticText1->SetBounds(8, 8, 464, kLines * kLineHeight);
}
