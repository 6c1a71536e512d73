// The panel's five inputs as texts, and the design values the program starts with: the one
// place they are written (the panel's edits, the renderer's defaults and the view's Home key).
#pragma once

#include <string>

// The panel's five inputs as the user types them; by default the design values.
struct TPanelInputs {
    std::string X1 = "-3", X2 = "3", Y1 = "-2", Alfa = "30", Beta = "20";
};

// Returns the design inputs.
inline const TPanelInputs& DesignInputs()
{
    static const TPanelInputs inputs;
    return inputs;
}
