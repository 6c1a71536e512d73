// The view window, its bitmap and the world-to-pixel mapping.
#include "Graph3d_2005/Draw3D.h"

#include "platform/arith.h"

#include <cstring>

TDraw3D* Draw3D = nullptr;

TDraw3D::TDraw3D() : TForm("Draw3D", "3-D View Window ")
{
    SetBounds(311, 91, 508, 527);
    SetColor(TColor::clWhite);
    SetClientWidth(500);
    SetClientHeight(500);
    Panel = Add<TPanel>("Panel");
    Panel->SetBounds(0, 0, 500, 500);
    Panel->SetAlign(TAlign::alClient);
    Panel->SetTabOrder(0);
    Image = Panel->Add<TImage>("Image");
    Image->SetBounds(1, 1, 498, 498);
    Image->SetAlign(TAlign::alClient);
    // This one image is the whole canvas: the drawing writes into its bitmap and the window shows it.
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
    // Eight pixels at a time from a ready-made block, the rest one by one.
    uint8_t block[8 * 3];
    for (int k = 0; k < 8; ++k) {
        block[3 * k] = B;
        block[3 * k + 1] = G;
        block[3 * k + 2] = R;
    }
    TBitmap& bitmap = Image->Bitmap();
    const int width = Image->Width(), height = Image->Height();
    for (int r = 0; r < height; ++r) {
        uint8_t* row = bitmap.ScanLine(r);
        int c = 0;
        for (; c + 8 <= width; c += 8) std::memcpy(row + 3 * c, block, sizeof block);
        for (; c < width; ++c) std::memcpy(row + 3 * c, block, 3);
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
