// The current net and its undo: the control points the drawing uses as the user changes them,
// and the nets Undo and Redo bring back. Draws nothing.
#pragma once

#include "ControlPanel/Net.h"
#include "Interaction/KeptDrawing.h"

#include <cstddef>
#include <deque>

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

    // Keeps before as the net Undo brings back next; Redo forgets its nets.
    void PushUndo(const TNet& before);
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
    // Makes net the current net, with room kept for its patches.
    void SetNet(const TNet& net);

    TNet net_;
    std::deque<TNet> undo_, redo_;
    mutable TKeptDrawing kept_;
    bool keeping_ = true;
};
