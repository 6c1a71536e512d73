// The picture's file formats: one row each, the only place that lists them.
#pragma once

#include "Outputs/DrawnPolylines.h"

#include "platform/bitmap.h"

#include <cstdio>
#include <span>
#include <string>

// What a drawing leaves for the writers: the bitmap, and the polylines when the format needs them.
struct TDrawnPicture {
    const TBitmap& bitmap;
    const TDrawnPolylines* polylines; // null unless the format needs the vectors
};

struct TPictureFormat {
    const char* name;        // as --format takes it, and the file name extension without its dot
    const char* description; // for --help
    bool needsVectors;       // whether the drawing must be recorded as polylines for it
    // Returns the picture's file, as bytes.
    std::string (*bytes)(const TDrawnPicture& picture);
};

// Returns the formats the renderer writes, the default first.
std::span<const TPictureFormat> PictureFormats();

// Returns the format called name (as --format takes it, in any case), or null.
const TPictureFormat* FormatNamed(const std::string& name);

// Returns the format that the file name's extension (in any case) selects, or null.
const TPictureFormat* FormatOfFile(const std::string& fileName);

// Returns the format names as a list for messages: "png, bmp or svg", with the prefix before each name.
std::string FormatList(const std::string& prefix);
