#include "bitmap.h"

void TBitmap::Reset()
{
    *this = TBitmap();
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    format_ = format;
    Reallocate();
}

void TBitmap::SetWidth(int width)
{
    width_ = width;
    Reallocate();
}

void TBitmap::SetHeight(int height)
{
    height_ = height;
    Reallocate();
}

void TBitmap::Reallocate()
{
    // Without a pixel format as with it, a pixel takes 3 bytes in memory order B, G, R.
    const int w = width_ > 0 ? width_ : 0;
    const int h = height_ > 0 ? height_ : 0;
    stride_ = (w * 3 + 3) / 4 * 4;
    pixels_.assign(static_cast<size_t>(stride_) * h, 0);
}
