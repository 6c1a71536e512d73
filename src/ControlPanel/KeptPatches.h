// The patches' grid points in model space, kept from one drawing for the next. They depend on a
// patch's control net alone, not on the angles, the world window or the picture, so a turn, a
// zoom or a pan needs only the projection, the mapping and the rasterising again, and a moved
// net point only the points of the (at most 16) patches whose nets hold it.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/Net.h"
#include "ControlPanel/Surface.h"

#include <cstddef>
#include <vector>

// The grid points of one patch as the first family of isolines evaluates them, [u][v].
struct TPatchGridPoints {
    TPoint3D Points[kGridSize][kGridSize];
};

class TKeptPatches {
public:
    // At most one patch's points a patch of the largest net (kMaxNetSize - 3 squared: 841);
    // with its control net each takes kEntryBytes, all of them at most kMostBytes (9.3 MiB).
    static constexpr size_t kMostPatches = static_cast<size_t>((kMaxNetSize - 3) * (kMaxNetSize - 3));

    // Makes room for the patches of net, dropping what was kept when their number changes.
    void FitTo(const TNet& net);
    // Returns the points of patch index kept for control net `net`, or null (none kept, or kept
    // for another net).
    const TPatchGridPoints* PointsFor(size_t index, const TControlNet& net) const;
    // Returns where the drawing evaluates the points of patch index for `net`, null beyond the
    // room made; they count as kept from Keep(index) on, not before.
    TPatchGridPoints* Begin(size_t index, const TControlNet& net);
    // Marks the points of patch index, evaluated in full, as kept.
    void Keep(size_t index);
    // Drops every patch's points (the room stays).
    void Drop();
    // Returns the number of patches room is made for.
    size_t Room() const { return entries_.size(); }

private:
    struct TEntry {
        TControlNet Net;
        bool Kept = false;
        TPatchGridPoints Grid;
    };

public:
    static constexpr size_t kEntryBytes = sizeof(TEntry);
    static constexpr size_t kMostBytes = kMostPatches * kEntryBytes;

private:
    std::vector<TEntry> entries_;
};
