/*
 * Converts the three bound texts into the view's world window, one store after another in fixed
 * order.
 */
#include "ControlPanel/DrawingInputs.h"

#include "Graph3d_2005/Draw3D.h"
#include "platform/convert.h"

void ReadWorldWindow(const TDrawingInputs& inputs, TDraw3D& view)
{
    view.X1 = StoreDouble(StrToReal(inputs.X1Text()));
    view.X2 = StoreDouble(StrToReal(inputs.X2Text()));
    view.Y1 = StoreDouble(StrToReal(inputs.Y1Text()));
}
