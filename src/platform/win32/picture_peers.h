// The peers of the view's picture: the panel and the image in it.
#pragma once

#include "peers.h"

#include <shellapi.h>

// A panel with a raised bevel one pixel wide.
class TPanelPeer : public TWinPeer {
public:
    TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts);
    void Sync() override { SyncCommon(); }
};

// Shows its image's bitmap unscaled at the top-left corner, through a 24-bit DIB, and passes the
// mouse, the wheel, the context menu and files dropped over it to the image. The window's client pixels are the
// bitmap's.
class TImagePeer : public TWinPeer {
public:
    TImagePeer(TImage& image, HWND parent, TFonts& fonts);
    // Also shows the image's cursor at once where the pointer is over the picture or held by it.
    void Sync() override;
    // Paints the bitmap's current content before returning.
    void Repaint() override;
    // Opens the menu and its submenus with TrackPopupMenu at (X, Y); the choice goes back once the menu is closed.
    void ShowPopupMenu(TPopupMenu& menu, double X, double Y) override;
    // Returns whether window is an image's window (the wheel's messages go to the one under the mouse).
    static bool IsImage(HWND window);

private:
    // Posted by ShowPopupMenu with the chosen item's number in TPopupMenu::Paths plus one (0: none).
    static constexpr UINT kMenuClosed = WM_APP + 1;

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    // Handles a press (down) or a release of button, with the mouse held between them.
    LRESULT Button(TMouseButton button, bool down, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc);
    // Passes the files of a drop to the image and frees the drop.
    void Dropped(HDROP drop);

    TImage& image_;
    TPopupMenu* menu_ = nullptr; // the menu shown, until its choice has been passed on
    int held_ = 0;               // how many buttons are down over the image
    TMouseButton lastButton_ = TMouseButton::mbLeft;
    POINT last_{0, 0};           // the mouse's last place, for a drag whose capture is lost
    TCursor shown_ = TCursor::Default; // the cursor last shown
};
