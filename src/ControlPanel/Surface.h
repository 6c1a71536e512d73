// Drawing of the patch wireframe and of the joined patches of a net.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/DrawingInputs.h"
#include "ControlPanel/Net.h"
#include "ControlPanel/PatchStandIn.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The viewing angles in degrees, as last read from the control panel.
extern double Alfa, Beta;

// The sampling grid of the wireframe: each parameter runs from 0 in steps of kGridStep while it
// has not passed 1 + kGridStep, which gives kGridSize values (the last just above 1).
inline constexpr double kGridStep = 0.05;
inline constexpr int kGridSize = 21;

// Returns parameter + step, added in extended precision and stored as a 64-bit real.
double NextGridParameter(double parameter, double step);

// Returns whether parameter has not passed 1 + step (the bound formed in extended precision).
bool WithinGrid(double parameter, double step);

// Returns the kGridSize values that the sampling loops give each parameter, in their order.
std::array<double, kGridSize> GridParameters();

// What the sampling needs of one grid parameter: its 6-byte value and its basis values.
struct TGridParameter {
    Real48 Value;
    TBasisValues Basis;
};

// The grid's parameters and, for each value of u, the products that every point at that u
// shares. The loops always take the same 21 values, so these are worked out once per patch.
struct TPatchGrid {
    TGridParameter Parameters[kGridSize];
    TRowTerms Terms[kGridSize];
    // The values that the sampling loops give U and V, in their order, then the first value
    // beyond the grid, at which each loop stops.
    double Steps[kGridSize + 1];
    // The patch drawn instead of the net's (its Terms then unused), or null.
    const TPatchStandIn* StandIn = nullptr;
};

// Fills in the grid of the patch of net, with the parameters that the sampling loops take.
void PrepareGrid(TPatchGrid& grid, const TControlNet& net);

// Fills in the grid's parameters and steps only, leaving its terms: for points kept already.
void PrepareGridParameters(TPatchGrid& grid);

// Fills in the grid of standIn: the parameters that the sampling loops take, its points its own.
void PrepareStandInGrid(TPatchGrid& grid, const TPatchStandIn& standIn);

// Calls visit(n, k, P) with every point the wireframe of grid's patch is drawn through, in the
// order the drawing evaluates them: the line of the n-th u, its points from the 0-th v to the
// last. Fit view measures the same points: the one place they are evaluated.
template <class Visit> void ForEachDrawnPoint(const TPatchGrid& grid, Visit&& visit)
{
    for (int n = 0; n < kGridSize; ++n)
        for (int k = 0; k < kGridSize; ++k) {
            TPoint3D P;
            if (grid.StandIn) grid.StandIn->PointAt(P, grid.Parameters[n].Value, grid.Parameters[k].Value);
            else PatchPointFromTerms(P, grid.Terms[n], grid.Parameters[k].Basis);
            visit(n, k, P);
        }
}

// Returns the top bound of the world window that a drawing of a picture width x height pixels
// derives from the left, right and bottom bounds: (x2 - x1) * height / width + y1, stored.
double DrawnTop(double x1, double x2, double y1, int32_t width, int32_t height);

// The colours of the patches: the first (blue) where i + j is even, the second (red) where it is
// odd, so that neighbours differ; each patch is drawn over those before it.
inline constexpr TColour kFirstPatchColour{0, 0, 200}, kSecondPatchColour{200, 0, 0};

// Returns the colour of patch (i, j).
TColour PatchColour(int i, int j);

// Sets Y2 of view from its window and the image's proportions, then its mapping and its axonometry
// for the angles: what every patch drawing begins with.
void SetPatchView(TDraw3D& view, double alfa, double beta);

// Draws the wireframe of the patch of ControlNet into Draw3D in colour (r, g, b).
void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b);

class TKeptPatches;

// The same for patch index of the net: its grid points taken from kept where they were
// evaluated for ControlNet, and kept there otherwise (kept may be null).
void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b, TKeptPatches* kept, size_t index);

// Draws the wireframe of standIn into Draw3D in colour (r, g, b), as DrawPatch draws the control
// net's patch: the same window, axonometry, grid and isolines, each point from the stand-in.
void DrawStandInPatch(double alfa, double beta, const TPatchStandIn& standIn, uint8_t r, uint8_t g, uint8_t b);

// Turns net into the second patch's: rows 1..3 move up, a new row 3 follows.
void ShiftNet(TControlNet& net);

// Turns the control net into the second patch's.
void ShiftControlNet();

// Reads the world window into Draw3D and the angles into Alfa and Beta, then sets the net to
// rows 0-3 of the inputs' current net.
void InitData(const TDrawingInputs& inputs);

// Sets the control net to that of patch (i, j) of net, as the drawing goes from patch to patch.
void LoadPatchNet(const TNet& net, int i, int j);

// Draws every patch of net into Draw3D with Alfa and Beta, in the order i then j, each in its
// colour; the control net holds the first patch's net, as InitData left it.
void DrawPatches(const TNet& net, const TPatchStandIn* standIn = nullptr, TKeptPatches* kept = nullptr);

// Draws the patches of the inputs' current net into Draw3D (the design net's: the first, blue,
// then the second, red, whose new row is the net's row 4), then the seams and their combs and
// then the net over them where the inputs show them, and shows the picture; then tells the inputs
// (Drawn).
void DrawConnection(const TDrawingInputs& inputs);
