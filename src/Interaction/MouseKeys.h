// The "Mouse and keys" window: the view's gestures and keys listed in one text, the same on
// every window system.
#pragma once

#include "platform/forms.h"

// The text the window shows, one gesture or key a line.
extern const char* const kMouseKeysText;

class TMouseKeys_Form : public TForm {
public:
    TMouseKeys_Form();
    TStaticText* StaticText1;
};
