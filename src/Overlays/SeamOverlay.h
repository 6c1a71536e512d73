// The seam made visible: every boundary curve that two neighbouring patches share, in green,
// and across it curvature combs along three isolines that cross it, drawn over the patches
// through the view's projection and mapping.
#pragma once

#include "ControlPanel/Net.h"

#include <cstdint>
#include <memory>

class TDraw3D;

// The colours of the overlay: the shared boundary, the hairs on the first and on the second
// patch of a seam, and the line through the hairs' tips.
inline constexpr TColour kSeamColour{0, 160, 0};
inline constexpr TColour kFirstHairColour{120, 175, 255}, kSecondHairColour{255, 150, 150};
inline constexpr TColour kTipLineColour{96, 96, 96};
// The longest hair of the picture, in pixels: every hair is drawn on its scale.
inline constexpr double kLongestHair = 40;

// The seams' boundaries and combs in model space, kept from one drawing for the next with the
// net they were made for: they depend on the net alone. At most those of the largest net
// (about 7.5 MiB for 32 x 32: 1624 boundaries of 21 points, 5046 isolines' 21 hairs each).
class TKeptSeams {
public:
    TKeptSeams();
    ~TKeptSeams();
    // Drops what is kept.
    void Drop();

private:
    friend void DrawSeamOverlay(TDraw3D& view, const TNet& net, TKeptSeams* kept);
    struct TKept;
    std::unique_ptr<TKept> kept_;
};

// Draws the seams of the surface of net and their curvature combs over view's picture with
// view's current projection and mapping: the combs of every seam, then every boundary over
// them. Raises no fault: a point whose pixel does not fit a 32-bit
// integer counts as outside the bitmap, a hair without a curvature is left out.
void DrawSeamOverlay(TDraw3D& view, const TNet& net);

// The same, taking the boundaries and combs from kept where they were made for net, and keeping
// them there otherwise.
void DrawSeamOverlay(TDraw3D& view, const TNet& net, TKeptSeams* kept);
