// The "Continuity lab" window: the lab's seam, five sliders that break its join (each keeping the
// orders it names and breaking the others, the amount shown beside it), Join again, and the
// verdict of the join as it stands. It shows what the document's lab holds and hands each change
// to its owner, which breaks the join and draws.
#pragma once

#include "Continuity/JoinBreak.h"
#include "platform/forms.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class TSlider;

class TContinuityLab_Form : public TForm {
public:
    TContinuityLab_Form();
    TStaticText* SeamText;
    std::array<TStaticText*, 5> Labels, Values;
    std::array<TSlider*, 5> Sliders;
    TButton* JoinAgain;
    TStaticText* Verdict;

    // Runs with the settings the sliders now give when one moves, with none at Join again; run
    // names what moved: n + 1 for the n-th slider (BreakSliders()), 0 for Join again.
    std::function<void(const std::optional<TBreakSettings>&, int run)> OnBreak;

    // Shows the lab's state: the seam's words, the break (none: the join as the B-spline net
    // makes it, every slider at rest), which sliders can be used (one that needs the join's
    // normal where it has none is disabled, saying why) and the verdict; runs no slider's handler.
    void ShowState(const std::string& seam, const std::optional<TBreakSettings>& settings,
                   const std::array<bool, 5>& usable, const std::string& verdict);

private:
    // The settings as the sliders show them (the lab's own where a slider has not moved).
    TBreakSettings settings_;
    bool showing_ = false; // ShowState is moving the sliders
};
