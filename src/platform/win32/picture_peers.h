// The peers of the view's picture: the panel and the image in it.
#pragma once

#include "peers.h"

// A panel with a raised bevel one pixel wide.
class TPanelPeer : public TWinPeer {
public:
    TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts);
    void Sync() override { SyncCommon(); }
};

// Shows its image's bitmap unscaled at the top-left corner, through a 24-bit DIB.
class TImagePeer : public TWinPeer {
public:
    TImagePeer(TImage& image, HWND parent, TFonts& fonts);
    void Sync() override { SyncCommon(); }
    // Paints the bitmap's current content before returning.
    void Repaint() override;

private:
    void Paint(HDC dc);
    TImage& image_;
};
