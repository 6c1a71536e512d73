// The "Seam report" window: the seam table of the current net, written anew at every drawing.
#pragma once

#include "platform/forms.h"

class TSeamReport_Form : public TForm {
public:
    TSeamReport_Form();
    TStaticText* StaticText1;
};
