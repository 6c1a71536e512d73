// Writing a 24-bit bitmap to an image file.
#pragma once

#include "platform/bitmap.h"

#include <cstdio>
#include <string>

// Returns the bytes of the bitmap as an 8-bit RGB PNG file.
std::string PngBytes(const TBitmap& bitmap);

// Returns the bytes of the bitmap as an uncompressed 24-bit BMP file, rows bottom-up.
std::string BmpBytes(const TBitmap& bitmap);

// Writes the bitmap as an 8-bit RGB PNG; returns whether it succeeded.
bool WritePng(const TBitmap& bitmap, std::FILE* file);

