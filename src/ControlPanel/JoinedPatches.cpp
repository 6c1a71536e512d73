// The system's picture: the patches of the current net, each sharing three rows or three columns
// of its net with its neighbours.
#include "ControlPanel/BSpline.h"
#include "Graph3d_2005/Draw3D.h"
#include "ControlPanel/KeptPatches.h"
#include "ControlPanel/Surface.h"

// The viewing angles of the latest drawing in degrees, set by InitData.
double Alfa = 0, Beta = 0;

void ShiftNet(TControlNet& net)
{
    // Rows move up in ascending order, so each is read before it is overwritten; descending order
    // would spread row 3 over all of them.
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
    // A faulty bound throws here, leaving the angles and the net of the previous drawing.
    ReadWorldWindow(inputs, *Draw3D);
    Alfa = inputs.AlfaValue();
    Beta = inputs.BetaValue();
    ResetNetFrom(ControlNet, inputs.Net());
}

TColour PatchColour(int i, int j)
{
    return IsFirstColourPatch(i, j) ? kFirstPatchColour : kSecondPatchColour;
}

void LoadPatchNet(const TNet& net, int i, int j)
{
    // Below the patch just drawn, its net shifts by a row, as the design net's second patch
    // always has; any other patch takes its block of the net afresh: the same points either way.
    if (i > 0 && j == 0 && net.PatchColumns() == 1) ShiftNetFrom(ControlNet, net, i, 0);
    else ResetNetFrom(ControlNet, net, i, j);
}

void DrawPatches(const TNet& net, const TPatchStandIn* standIn, TKeptPatches* kept)
{
    for (int i = 0; i < net.PatchRows(); ++i)
        for (int j = 0; j < net.PatchColumns(); ++j) {
            if (i > 0 || j > 0) LoadPatchNet(net, i, j); // InitData loaded the first
            const TColour c = PatchColour(i, j);
            if (standIn && standIn->StandsFor(i, j)) DrawStandInPatch(Alfa, Beta, *standIn, c.R, c.G, c.B);
            else DrawPatch(Alfa, Beta, c.R, c.G, c.B, kept, static_cast<size_t>(i * net.PatchColumns() + j));
        }
}

void DrawConnection(const TDrawingInputs& inputs)
{
    InitData(inputs);
    // The axis images are worked out once a drawing: every patch takes the same angles.
    Draw3D->ForgetAxonometry();
    Draw3D->ClearImage(255, 255, 255);
    // The patch drawn in place of one of the net's is worked out for every drawing, as the
    // document expects; a surface mode draws it too.
    const TPatchStandIn* standIn = inputs.PrepareStandIn();
    TSurfaceDrawing* surface = inputs.Surface();
    if (surface && surface->DrawsSurface()) {
        // The mapping and the axonometry of the patches, set as every patch's drawing sets them.
        SetPatchView(*Draw3D, Alfa, Beta);
        surface->DrawSurface(*Draw3D, Draw3D->Image->Bitmap(), inputs.Net(), standIn);
    } else {
        DrawPatches(inputs.Net(), standIn, inputs.Kept());
    }
    inputs.DrawOverlays(*Draw3D);
    Draw3D->Image->Repaint();
    inputs.Drawn();
}
