// Drawing of the patch wireframe and of the two joined patches.
#pragma once

#include "BSpline.h"
#include "DrawingInputs.h"

#include <cstdint>

// The viewing angles in degrees, as last read from the control panel.
extern double Alfa, Beta;

// Draws the wireframe of the patch of ControlNet into Draw3D in colour (r, g, b).
void DrawPatch(double alfa, double beta, uint8_t r, uint8_t g, uint8_t b);

// Turns net into the second patch's: rows 1..3 move up, a new row 3 follows.
void ShiftNet(TControlNet& net);

// Turns the control net into the second patch's.
void ShiftControlNet();

// Reads the world window into Draw3D and the angles into Alfa and Beta, then resets the net.
void InitData(const TDrawingInputs& inputs);

// Draws the two joined patches of the inputs into Draw3D, blue then red, and shows the picture.
void DrawConnection(const TDrawingInputs& inputs);
