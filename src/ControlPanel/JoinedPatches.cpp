// The system's picture: two patches that share three rows of their nets.
#include "BSpline.h"
#include "Graph3d_2005/Draw3D.h"
#include "NetOverlay.h"
#include "SeamOverlay.h"
#include "Surface.h"

double Alfa = 0, Beta = 0;

namespace {

constexpr TPoint3D kSecondNetLastRow[4] = {{150, 250, 160}, {150, 350, 110}, {150, 450, 110}, {150, 550, 160}};

} // namespace

void ShiftNet(TControlNet& net)
{
    for (int i = 1; i < 4; ++i)
        for (int j = 0; j < 4; ++j) net[i - 1][j] = net[i][j];
    for (int j = 0; j < 4; ++j) net[3][j] = kSecondNetLastRow[j];
}

void ShiftControlNet()
{
    ShiftNet(ControlNet);
}

void InitData(const TDrawingInputs& inputs)
{
    ReadWorldWindow(inputs, *Draw3D);
    Alfa = inputs.AlfaValue();
    Beta = inputs.BetaValue();
    ResetNetFrom(ControlNet, inputs.Net());
}

void DrawConnection(const TDrawingInputs& inputs)
{
    InitData(inputs);
    Draw3D->ClearImage(255, 255, 255);
    DrawPatch(Alfa, Beta, kFirstPatchColour.R, kFirstPatchColour.G, kFirstPatchColour.B);
    ShiftNetFrom(ControlNet, inputs.Net());
    DrawPatch(Alfa, Beta, kSecondPatchColour.R, kSecondPatchColour.G, kSecondPatchColour.B);
    if (inputs.ShowSeam()) DrawSeamOverlay(*Draw3D, inputs.Net());
    if (inputs.ShowNet()) DrawNetOverlay(*Draw3D, inputs.Net());
    Draw3D->Image->Repaint();
    inputs.Drawn();
}
