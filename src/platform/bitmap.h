// A bitmap in memory with direct access to the bytes of each row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The one pixel format the canvas has: 3 bytes a pixel in memory order B, G, R.
enum class TPixelFormat { pf24bit };

// A colour of the picture, passed on as its three bytes: the patches', the overlays', the
// markers', the text's. A pixel holds them in the order B, G, R.
struct TColour {
    uint8_t R, G, B;
};

class TBitmap {
public:
    // Drops the content and returns to an empty bitmap without a pixel format.
    void Reset();
    void SetPixelFormat(TPixelFormat format);
    void SetWidth(int width);
    void SetHeight(int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Returns the pixel format given since the last reset, if any.
    std::optional<TPixelFormat> PixelFormat() const { return format_; }
    // Returns the number of bytes from one row to the next (rows are padded to 4 bytes).
    int BytesPerLine() const { return stride_; }
    // Returns the address of the first byte of row `row` (0 is the top row).
    uint8_t* ScanLine(int row) { return pixels_.data() + static_cast<size_t>(row) * stride_; }
    const uint8_t* ScanLine(int row) const { return pixels_.data() + static_cast<size_t>(row) * stride_; }

private:
    void Reallocate();

    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::optional<TPixelFormat> format_;
    std::vector<uint8_t> pixels_;
};

// Writes colour c into pixel (x, y) of target when it lies inside; outside, writes nothing.
inline void PutInside(TBitmap& target, int x, int y, TColour c)
{
    if (x < 0 || y < 0 || x >= target.Width() || y >= target.Height()) return;
    uint8_t* pixel = target.ScanLine(y) + 3 * x;
    pixel[0] = c.B;
    pixel[1] = c.G;
    pixel[2] = c.R;
}
