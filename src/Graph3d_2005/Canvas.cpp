// The view window, its bitmap and the world-to-pixel mapping.
#include "Draw3D.h"

#include "platform/arith.h"

TDraw3D* Draw3D = nullptr;

TDraw3D::TDraw3D() : TForm("Draw3D", "3-D View Window ")
{
    SetBounds(311, 91, 508, 527);
    SetClientWidth(500);
    SetClientHeight(500);
    Panel = Add<TPanel>("Panel");
    Panel->SetBounds(0, 0, 500, 500);
    Panel->SetAlign(TAlign::alClient);
    Panel->SetTabOrder(0);
    Image = Panel->Add<TImage>("Image");
    Image->SetBounds(1, 1, 498, 498);
    Image->SetAlign(TAlign::alClient);
    MemoryImage = Panel->Add<TImage>("MemoryImage");
    MemoryImage->SetBounds(1, 1, 498, 498);
    MemoryImage->SetAlign(TAlign::alClient);
    MemoryImage->SetVisible(false);
}

void TDraw3D::PrepareImage(int32_t W, int32_t H)
{
    Panel->SetAlign(TAlign::alNone);
    Panel->SetWidth(W);
    Panel->SetHeight(H);
    Image->SetAlign(TAlign::alNone);
    TBitmap& bitmap = Image->Bitmap();
    bitmap.Reset();
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    bitmap.SetWidth(W);
    bitmap.SetHeight(H);
    Image->SetWidth(W);
    Image->SetHeight(H);
    Image->SetVisible(true);
}

void TDraw3D::ClearImage(uint8_t R, uint8_t G, uint8_t B)
{
    TBitmap& bitmap = Image->Bitmap();
    for (int r = 0; r < Image->Height(); ++r) {
        uint8_t* row = bitmap.ScanLine(r);
        for (int c = 0; c < Image->Width(); ++c) {
            row[3 * c] = B;
            row[3 * c + 1] = G;
            row[3 * c + 2] = R;
        }
    }
}

void TDraw3D::SetWindow(double X1, double X2, double Y1, double Y2)
{
    const Extended imageWidth = Image->Width();
    const Extended imageHeight = Image->Height();
    ScaleX = StoreDouble(Divide(imageWidth, Extended{X2} - X1));
    ScaleY = StoreDouble(Divide(imageHeight, Extended{Y2} - Y1));
    ShiftX = StoreDouble(-Extended{X1} * ScaleX);
    ShiftY = StoreDouble(Extended{Y2} * ScaleY);
}

int32_t TDraw3D::ScreenX(double x) const
{
    return RoundToInt32(Extended{ScaleX} * x + ShiftX);
}

int32_t TDraw3D::ScreenY(double y) const
{
    return RoundToInt32(Extended{ShiftY} - Extended{ScaleY} * y);
}
