// The "Seam report" window: the seam table of the current net, written anew at every drawing
// while the window is open, in a monospace font so that its columns line up. A click on a row
// that names a seam hands that seam on.
#pragma once

#include "Continuity/JoinBreak.h"
#include "ControlPanel/Net.h"
#include "platform/forms.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Returns, for each line of a seam table (SeamTable, LabSeamTable), the seam it names, if any:
// in the section of one seam (two patches, or the continuity lab's seam) every line names that
// seam; in a family's section a line names the seam between the two patches it ends with,
// "(i, j) and (k, l)", counted from 1.
std::vector<std::optional<TLabSeam>> SeamsOfReportLines(const std::string& table);

class TSeamReport_Form : public TForm {
public:
    TSeamReport_Form();
    TStaticText* StaticText1;

    // Shows table and sizes the window to it.
    void ShowTable(const std::string& table);
    // Shows the seam table of net (SeamTable) and sizes the window to it.
    void ShowTableOf(const TNet& net);

    // Runs with the seam that the row clicked names (SeamsOfReportLines); a row that names none does nothing.
    std::function<void(const TLabSeam&)> OnSeamClicked;

private:
    std::vector<std::optional<TLabSeam>> seams_; // the seam each line of the table shown names
};
