// The "Seam report" window: the seam table of the current net, written anew at every drawing
// while the window is open, in a monospace font so that its columns line up.
#pragma once

#include "ControlPanel/Net.h"
#include "platform/forms.h"

#include <string>

class TSeamReport_Form : public TForm {
public:
    TSeamReport_Form();
    TStaticText* StaticText1;

    // Shows table and sizes the window to it.
    void ShowTable(const std::string& table);
    // Shows the seam table of net (SeamTable) and sizes the window to it.
    void ShowTableOf(const TNet& net);
};
