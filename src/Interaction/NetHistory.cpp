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
    net_ = net;
}

bool TNetHistory::Undo()
{
    if (undo_.empty()) return false;
    redo_.push_back(net_);
    net_ = undo_.back();
    undo_.pop_back();
    return true;
}

bool TNetHistory::Redo()
{
    if (redo_.empty()) return false;
    undo_.push_back(net_);
    net_ = redo_.back();
    redo_.pop_back();
    return true;
}
