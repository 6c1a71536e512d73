/*
 * Holds the current net and break, and two stacks of snapshots of both. A new change saves the
 * earlier state through PushStep, which empties the redo stack; Undo and Redo take a snapshot from
 * one stack and put the state it replaces on the other.
 */
#include "Interaction/NetHistory.h"

#include <utility>

void TNetHistory::PushStep(TStep step)
{
    undo_.push_back(std::move(step));
    // With 100 steps kept, the 101st pushes out the oldest.
    if (undo_.size() > kUndoDepth) undo_.pop_front();
    redo_.clear();
    run_ = 0;
}

void TNetHistory::PushUndo(const TNet& before)
{
    PushStep({before, break_});
}

void TNetHistory::PushBreakUndo(const std::optional<TBreakSettings>& before)
{
    PushStep({net_, before});
}

void TNetHistory::Replace(const TNet& net)
{
    if (!(net == net_)) PushUndo(net_);
    SetNet(net);
}

void TNetHistory::ReplaceBreak(const std::optional<TBreakSettings>& settings, int run)
{
    if (settings == break_) return;
    if (run != 0 && run == run_ && !undo_.empty()) {
        // The run goes on: its first step holds what came before it.
        break_ = settings;
        // A run that takes the break from A to B to C keeps one step, holding A. Back at A that
        // step equals the current state, so it is dropped; otherwise Undo would appear to do
        // nothing.
        if (undo_.back().Break == break_ && undo_.back().Net == net_) {
            undo_.pop_back();
            run_ = 0;
        }
        return;
    }
    PushStep({net_, break_});
    break_ = settings;
    // Set after PushStep, which resets run_ to 0.
    run_ = run;
}

void TNetHistory::Restore(const TNet& net)
{
    SetNet(net);
}

void TNetHistory::SetNet(const TNet& net)
{
    net_ = net;
    kept_.Patches.FitTo(net_);
}

TNetHistory::TStep TNetHistory::SetStep(TStep step)
{
    TStep before{net_, break_};
    SetNet(step.Net);
    break_ = std::move(step.Break);
    run_ = 0;
    return before;
}

void TNetHistory::SetKeeping(bool keep)
{
    keeping_ = keep;
    if (!keep) kept_.Drop();
}

bool TNetHistory::Undo()
{
    if (undo_.empty()) return false;
    TStep step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(SetStep(std::move(step)));
    return true;
}

bool TNetHistory::Redo()
{
    if (redo_.empty()) return false;
    TStep step = std::move(redo_.back());
    redo_.pop_back();
    // No depth check is needed: redo steps come only from undo_, so the two stacks together stay
    // within kUndoDepth, as 97 and 3 after three of 100 are undone.
    undo_.push_back(SetStep(std::move(step)));
    return true;
}
