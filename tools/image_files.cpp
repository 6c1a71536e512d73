/*
 * Writes a bitmap to an already open stdio stream, either as PNG through libpng's simplified API
 * or as an uncompressed 24-bit BMP assembled in memory first. Both writers flush the stream,
 * return false when writing fails, and leave closing it to the caller.
 */
#include "image_files.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace {

// Appends value in little-endian byte order, `bytes` bytes long.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    // Shifting rather than copying memory keeps the result independent of the host's byte order:
    // 54 in 4 bytes gives 54, 0, 0, 0.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

bool WritePng(const TBitmap& bitmap, std::FILE* file)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.Width());
    image.height = static_cast<png_uint_32>(bitmap.Height());
    image.format = PNG_FORMAT_BGR; // the bitmap's byte order within a pixel
    // libpng counts the stride in components, which equals bytes here because each component is 8
    // bits.
    const bool ok = png_image_write_to_stdio(&image, file, 0, bitmap.ScanLine(0), bitmap.BytesPerLine(), nullptr);
    png_image_free(&image);
    return ok && std::fflush(file) == 0;
}

bool WriteBmp(const TBitmap& bitmap, std::FILE* file)
{
    const uint32_t headerSize = 14 + 40;
    // BMP rows end on a 4-byte boundary: width 5 has 15 pixel bytes, so (15 + 3) / 4 * 4 = 16, one
    // of them padding.
    const uint32_t stride = static_cast<uint32_t>(bitmap.Width() * 3 + 3) / 4 * 4;
    const uint32_t imageSize = stride * static_cast<uint32_t>(bitmap.Height());
    std::vector<uint8_t> out;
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
    // The positive height above promises the bottom row first.
    for (int row = bitmap.Height() - 1; row >= 0; --row) {
        const uint8_t* line = bitmap.ScanLine(row);
        out.insert(out.end(), line, line + bitmap.Width() * 3);
        out.insert(out.end(), stride - bitmap.Width() * 3, 0);
    }
    return std::fwrite(out.data(), 1, out.size(), file) == out.size() && std::fflush(file) == 0;
}
