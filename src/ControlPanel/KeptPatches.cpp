/*
 * Keeps evaluated grid points per patch, each entry valid only for the exact control net stored
 * beside it. A drawing first asks PointsFor; on null it fills what Begin returns and then calls
 * Keep.
 */
#include "ControlPanel/KeptPatches.h"

#include <cstring>

static_assert(TKeptPatches::kMostBytes <= (size_t{10} << 20), "the kept points of the largest net stay within 10 MiB");

void TKeptPatches::FitTo(const TNet& net)
{
    const size_t patches = static_cast<size_t>(net.PatchRows() * net.PatchColumns());
    // An equal count keeps the entries even if the shape differs: 5 x 4 and 4 x 5 nets both have 2
    // patches, and PointsFor's net comparison rejects the stale ones.
    if (patches == entries_.size()) return;
    entries_.clear();
    entries_.shrink_to_fit();
    entries_.resize(patches);
}

const TPatchGridPoints* TKeptPatches::PointsFor(size_t index, const TControlNet& net) const
{
    if (index >= entries_.size()) return nullptr;
    const TEntry& entry = entries_[index];
    // Bit for bit: a -0 and a 0 may give other bits downstream.
    if (!entry.Kept || std::memcmp(entry.Net, net, sizeof net) != 0) return nullptr;
    return &entry.Grid;
}

TPatchGridPoints* TKeptPatches::Begin(size_t index, const TControlNet& net)
{
    if (index >= entries_.size()) return nullptr;
    TEntry& entry = entries_[index];
    // Unmarked before the net is overwritten, so an evaluation that breaks off is never taken for
    // kept points.
    entry.Kept = false;
    std::memcpy(entry.Net, net, sizeof net);
    return &entry.Grid;
}

void TKeptPatches::Keep(size_t index)
{
    if (index < entries_.size()) entries_[index].Kept = true;
}

void TKeptPatches::Drop()
{
    for (TEntry& entry : entries_) entry.Kept = false;
}
