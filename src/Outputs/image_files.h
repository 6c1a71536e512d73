// Writing a 24-bit bitmap to an image file.
#pragma once

#include "platform/bitmap.h"

#include <cstdio>

// Writes the bitmap as an 8-bit RGB PNG; returns whether it succeeded.
bool WritePng(const TBitmap& bitmap, std::FILE* file);

// Writes the bitmap as an uncompressed 24-bit BMP, rows bottom-up; returns whether it succeeded.
bool WriteBmp(const TBitmap& bitmap, std::FILE* file);
