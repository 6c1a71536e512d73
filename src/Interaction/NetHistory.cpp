#include "Interaction/NetHistory.h"

void TNetHistory::PushUndo(const TNet& before)
{
    undo_.push_back(before);
    if (undo_.size() > kUndoDepth) undo_.pop_front();
    redo_.clear();
}

void TNetHistory::Replace(const TNet& net)
{
    if (!(net == net_)) PushUndo(net_);
    SetNet(net);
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

void TNetHistory::SetKeeping(bool keep)
{
    keeping_ = keep;
    if (!keep) kept_.Drop();
}

bool TNetHistory::Undo()
{
    if (undo_.empty()) return false;
    redo_.push_back(net_);
    SetNet(undo_.back());
    undo_.pop_back();
    return true;
}

bool TNetHistory::Redo()
{
    if (redo_.empty()) return false;
    undo_.push_back(net_);
    SetNet(redo_.back());
    redo_.pop_back();
    return true;
}
