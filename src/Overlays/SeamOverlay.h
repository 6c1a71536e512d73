// The seam made visible: every boundary curve that two neighbouring patches share, in green,
// and across it curvature combs along three isolines that cross it, drawn over the patches
// through the view's projection and mapping.
#pragma once

#include "ControlPanel/Net.h"
#include "ControlPanel/Surface.h"
#include "Seam/SeamMeasure.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDraw3D;

// The colours of the overlay: the shared boundary, the hairs on the first and on the second
// patch of a seam, and the line through the hairs' tips.
inline constexpr TColour kSeamColour{0, 160, 0};
inline constexpr TColour kFirstHairColour{120, 175, 255}, kSecondHairColour{255, 150, 150};
inline constexpr TColour kTipLineColour{96, 96, 96};
// The hairs' scale: the 90th percentile (nearest rank) of the hairs that are not zero is drawn
// kTypicalHair pixels long (times the comb scale), so that one spike does not flatten the rest;
// a hair longer than kLongestHair pixels is cut there and drawn in its side's darker colour.
inline constexpr double kTypicalHair = 40, kLongestHair = 80;
inline constexpr TColour kFirstCutHairColour{30, 80, 200}, kSecondCutHairColour{190, 40, 40};
// The comb scale's range, and its step for "Longer combs" and "Shorter combs".
inline constexpr double kSmallestCombScale = 0.01, kLargestCombScale = 100, kCombScaleStep = 1.25;

// How the seams are drawn: the comb scale (1: the 90th percentile 40 pixels long), and the seam
// chosen, if any, drawn 3 pixels wide and alone with combs. Seam counts patches from 0; family 0
// is the seams between rows, 1 those between columns.
struct TSeamOverlayStyle {
    double CombScale = 1;
    bool Chosen = false;
    int Family = 0;
    int Row = 0, Column = 0;
};

// A patch drawn in place of one of the net's (the continuity lab's broken patch), as the seam
// report measures it: the combs on that patch and the boundaries where it is a seam's first side
// are taken from it. None while Patch is null.
struct TSeamStandIn {
    const TPatchSurface* Patch = nullptr;
    TSeamPlace At; // the patch of the net it stands for, counted from 0
};

// One comb as the overlay draws it: the hairs' roots on the isoline and their curvature vectors
// in model space, whether each is shown (has a curvature), and the side's colour.
struct TSeamComb {
    std::array<TPoint3D, kGridSize> Roots, Kappas;
    std::array<bool, kGridSize> Shown{};
    TColour Colour;
};

// Returns the combs DrawSeamOverlay draws for net in style with standIn, in the order drawn.
std::vector<TSeamComb> SeamCombsOf(const TNet& net, const TSeamOverlayStyle& style, const TSeamStandIn& standIn = {});

// Returns the comb scale that text gives (a decimal number above 0 and at most 100), or none
// after setting error to one line naming option (as "'--comb-scale'").
std::optional<double> ParseCombScale(const std::string& text, const std::string& option, std::string& error);

// Returns the seam of net whose boundary, as DrawSeamOverlay draws it with view's projection
// and mapping, passes nearest the picture's point (X, Y) within radius pixels (in the style's
// fields: Chosen set, Family, Row, Column), or a style without Chosen where none does.
TSeamOverlayStyle SeamNear(const TDraw3D& view, const TNet& net, double X, double Y, double radius);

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
    friend void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style, TKeptSeams* kept,
                                const TSeamStandIn& standIn);
    struct TKept;
    std::unique_ptr<TKept> kept_;
};

// Draws the seams of the surface of net and their curvature combs over view's picture with
// view's current projection and mapping: the combs of every seam (of the chosen one only, while
// one is chosen), then every boundary over them. Raises no fault: a point whose pixel does not fit a 32-bit
// integer counts as outside the bitmap, a hair without a curvature is left out.
void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style = {});

// The same, taking the boundaries and combs from kept where they were made for net and the same
// seam chosen, and keeping them there otherwise; with standIn, the combs and boundaries of the
// patch it stands for measured from it at every drawing (kept holds the net's alone).
void DrawSeamOverlay(TDraw3D& view, const TNet& net, const TSeamOverlayStyle& style, TKeptSeams* kept,
                     const TSeamStandIn& standIn = {});
