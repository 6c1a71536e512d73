// The current net and its undo: the control points the drawing uses as the user changes them,
// with the continuity lab's break of its join, and the steps Undo and Redo bring back. Draws nothing.
#pragma once

#include "Continuity/JoinBreak.h"
#include "ControlPanel/Net.h"
#include "Interaction/KeptDrawing.h"

#include <cstddef>
#include <deque>
#include <optional>

class TNetHistory {
public:
    // The number of net changes that Undo can take back.
    static constexpr size_t kUndoDepth = 100;

    TNetHistory() : net_(DesignNet()) { kept_.Patches.FitTo(net_); }

    // Returns the current net.
    const TNet& Net() const { return net_; }
    // Returns the current net to change in place (a point being dragged); no undo step.
    TNet& NetInPlace() { return net_; }
    // Returns the number of changes Undo, and Redo, can take back or bring again.
    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

    // Returns the settings the continuity lab's join is broken by, or none while it is joined.
    const std::optional<TBreakSettings>& Break() const { return break_; }
    // Sets the break without an undo step (the renderer's --break, a link).
    void SetBreakInPlace(const std::optional<TBreakSettings>& settings) { break_ = settings; }
    // Makes settings the break as one change Undo takes back (none where it is the same). Changes
    // of one run (the same nonzero run, nothing else changed between) are one change: the
    // moves of one slider by the mouse or the keys; the run that comes back to where it began
    // leaves no change.
    void ReplaceBreak(const std::optional<TBreakSettings>& settings, int run = 0);

    // Keeps before, with the current break, as the step Undo brings back next; Redo forgets its steps.
    void PushUndo(const TNet& before);
    // Keeps the current net with the break before as the step Undo brings back next (a Bézier
    // point moved by hand, kept at the release); Redo forgets its steps.
    void PushBreakUndo(const std::optional<TBreakSettings>& before);
    // Makes net the current net as one change Undo takes back (none where it is the same net).
    void Replace(const TNet& net);
    // Makes net the current net without an undo step.
    void Restore(const TNet& net);
    // Takes back the last change, or brings back the last one taken back; returns whether there was one.
    bool Undo();
    bool Redo();

    // Returns what the drawings of the current net keep for the next, room made for its patches
    // whenever it changes size (not in a drawing: a drawing allocates nothing), or null while
    // keeping is off. Not part of the history's value: the same for the same net either way.
    TKeptDrawing* Kept() const { return keeping_ ? &kept_ : nullptr; }
    // Keeps results from one drawing for the next (on from the start), or not; off drops them.
    void SetKeeping(bool keep);

private:
    // One step of the history: a net and the break of its lab's join.
    struct TStep {
        TNet Net;
        std::optional<TBreakSettings> Break;
    };
    // Keeps step as the one Undo brings back next; Redo forgets its steps; ends the run.
    void PushStep(TStep step);
    // Makes step's net (room kept for its patches) and break current; returns the step it replaces.
    TStep SetStep(TStep step);
    // Makes net the current net, with room kept for its patches.
    void SetNet(const TNet& net);

    TNet net_;
    std::optional<TBreakSettings> break_;
    std::deque<TStep> undo_, redo_;
    int run_ = 0; // the run of ReplaceBreak that the last step began, 0 after any other change
    mutable TKeptDrawing kept_;
    bool keeping_ = true;
};
