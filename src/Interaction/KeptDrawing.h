// What one drawing leaves for the next: results that depend on the net alone, each with the net
// it was made for, taken again only for that net; the net's history owns it with the net. A drawing that takes them draws, reports and
// faults exactly as one from scratch; bounded in memory by the largest net (about 17 MiB for
// 32 x 32: the patches' points, KeptPatches.h, and the seams' boundaries and combs, SeamOverlay.h).
#pragma once

#include "ControlPanel/KeptPatches.h"
#include "Overlays/SeamOverlay.h"

struct TKeptDrawing {
    TKeptPatches Patches;
    TKeptSeams Seams;
    // Drops everything kept; the next drawing starts from scratch.
    void Drop()
    {
        Patches.Drop();
        Seams.Drop();
    }
};
