// The clipboard: pictures as device-independent bitmaps (and PNG files), texts as UTF-16.
#pragma once

#include <windows.h>

#include <string>

class TBitmap;

// Returns bitmap as a packed device-independent bitmap, the clipboard's CF_DIB: a
// BITMAPINFOHEADER, then the rows bottom-up, 3 bytes a pixel (B, G, R), each padded to 4 bytes.
std::string PackedDib(const TBitmap& bitmap);
// Puts the picture on the clipboard as CF_DIB, and png (when not empty) as the registered
// format "PNG" beside it; owner is the window that owns the clipboard. Returns whether the
// picture got there as CF_DIB.
bool PutPictureOnClipboard(HWND owner, const TBitmap& bitmap, const std::string& png);
// Puts text (UTF-8) on the clipboard as CF_UNICODETEXT; returns whether it got there.
bool PutTextOnClipboard(HWND owner, const std::string& text);
