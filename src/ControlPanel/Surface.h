// Drawing of the patch wireframe and of the joined patches of a net.
#pragma once

#include "ControlPanel/BSpline.h"
#include "ControlPanel/DrawingInputs.h"
#include "ControlPanel/Net.h"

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

// Returns the top bound of the world window that a drawing of a picture width x height pixels
// derives from the left, right and bottom bounds: (x2 - x1) * height / width + y1, stored.
double DrawnTop(double x1, double x2, double y1, int32_t width, int32_t height);

// A colour of the picture's lines, passed on as its three bytes.
struct TLineColour {
    uint8_t R, G, B;
};

// The colours of the patches: the first (blue) where i + j is even, the second (red) where it is
// odd, so that neighbours differ; each patch is drawn over those before it.
inline constexpr TLineColour kFirstPatchColour{0, 0, 200}, kSecondPatchColour{200, 0, 0};

// Returns the colour of patch (i, j).
TLineColour PatchColour(int i, int j);

// Draws the wireframe of the patch of ControlNet into Draw3D in colour (r, g, b).
void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b);

class TKeptPatches;

// The same for patch index of the net: its grid points taken from kept where they were
// evaluated for ControlNet, and kept there otherwise (kept may be null).
void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b, TKeptPatches* kept, size_t index);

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
void DrawPatches(const TNet& net, TKeptPatches* kept = nullptr);

// Draws the patches of the inputs' current net into Draw3D (the design net's: the first, blue,
// then the second, red, whose new row is the net's row 4), then the seams and their combs and
// then the net over them where the inputs show them, and shows the picture; then tells the inputs
// (Drawn).
void DrawConnection(const TDrawingInputs& inputs);
