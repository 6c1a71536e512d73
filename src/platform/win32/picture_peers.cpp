#include "picture_peers.h"

TPanelPeer::TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts) : TWinPeer(panel, fonts)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       if (m != WM_ERASEBKGND) return window_.Default(m, w, l);
                       const HDC dc = reinterpret_cast<HDC>(w);
                       RECT r;
                       GetClientRect(Handle(), &r);
                       FillWith(dc, r, COLOR_BTNFACE);
                       DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
                       return 1;
                   });
}

TImagePeer::TImagePeer(TImage& image, HWND parent, TFonts& fonts) : TWinPeer(image, fonts), image_(image)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ERASEBKGND) return 1; // the paint covers everything
        if (m != WM_PAINT) return window_.Default(m, w, l);
        PAINTSTRUCT ps;
        Paint(BeginPaint(Handle(), &ps));
        EndPaint(Handle(), &ps);
        return 0;
    });
}

void TImagePeer::Repaint()
{
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TImagePeer::Paint(HDC dc)
{
    RECT inside;
    GetClientRect(Handle(), &inside);
    if (image_.HasPicture() && image_.Bitmap().Width() > 0 && image_.Bitmap().Height() > 0) {
        // The bitmap's rows are already a top-down 24-bit DIB: B, G, R a pixel, rows padded to 4 bytes.
        const TBitmap& bitmap = image_.Bitmap();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = bitmap.Width();
        info.bmiHeader.biHeight = -bitmap.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Width(), bitmap.Height(),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS, SRCCOPY);
        ExcludeClipRect(dc, 0, 0, bitmap.Width(), bitmap.Height());
    }
    FillWith(dc, inside, COLOR_BTNFACE); // an image without picture shows its panel
}
