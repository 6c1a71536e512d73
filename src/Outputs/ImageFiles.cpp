#include "Outputs/ImageFiles.h"

#include "Outputs/OutputFile.h"

#include <cstdint>
#include <new>
#include <vector>

// The header-only PNG writer, private to this file: the same encoder in every build.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// Appends value in little-endian byte order, `bytes` bytes long.
void PutLittleEndian(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(static_cast<uint8_t>(value >> (8 * i))));
}

// Appends the PNG writer's bytes to the string that context points to.
void AppendToString(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

std::string PngBytes(const TBitmap& bitmap)
{
    // The bitmap keeps each pixel as blue, green, red; PNG wants red first.
    const int width = bitmap.Width(), height = bitmap.Height();
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int row = 0; row < height; ++row) {
        const uint8_t* line = bitmap.ScanLine(row);
        uint8_t* out = rgb.data() + static_cast<size_t>(row) * width * 3;
        for (int i = 0; i < width * 3; i += 3) {
            out[i] = line[i + 2];
            out[i + 1] = line[i + 1];
            out[i + 2] = line[i];
        }
    }
    std::string png;
    // The encoder fails only where it cannot get memory: that is the caller's out of memory.
    if (stbi_write_png_to_func(AppendToString, &png, width, height, 3, rgb.data(), width * 3) == 0) throw std::bad_alloc();
    return png;
}

std::string BmpBytes(const TBitmap& bitmap)
{
    const uint32_t headerSize = 14 + 40;
    const uint32_t stride = static_cast<uint32_t>(bitmap.Width() * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(bitmap.Height());
    std::string out;
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, headerSize + imageSize, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, headerSize, 4);
    PutLittleEndian(out, 40, 4); // BITMAPINFOHEADER
    PutLittleEndian(out, static_cast<uint32_t>(bitmap.Width()), 4);
    PutLittleEndian(out, static_cast<uint32_t>(bitmap.Height()), 4); // positive: bottom-up
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4); // no compression
    PutLittleEndian(out, imageSize, 4);
    PutLittleEndian(out, 2835, 4); // 72 dots per inch
    PutLittleEndian(out, 2835, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 0, 4);
    for (int row = bitmap.Height() - 1; row >= 0; --row) {
        const uint8_t* line = bitmap.ScanLine(row);
        out.insert(out.end(), line, line + bitmap.Width() * 3);
        out.append(stride - bitmap.Width() * 3, '\0');
    }
    return out;
}

bool WritePng(const TBitmap& bitmap, std::FILE* file)
{
    return WriteAll(PngBytes(bitmap), file);
}

