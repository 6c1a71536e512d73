#include "Overlays/NetOverlay.h"

#include "Graph3d_2005/Draw3D.h"

#include <algorithm>
#include <optional>

TPoint3D ScaledNetPoint(const TPoint3D& P)
{
    // A net point is finite, so its scaled coordinates are too: nothing here can fault.
    return {static_cast<double>(kBasisScale * P.X), static_cast<double>(kBasisScale * P.Y),
            static_cast<double>(kBasisScale * P.Z)};
}

bool NetPointPlace(const TDraw3D& view, const TPoint3D& P, TPixelPlace& place)
{
    return view.TryPlaceOf(ScaledNetPoint(P), place);
}

TColour MarkerColourOf(const TNet& net, int r, int c)
{
    // The patches that use point (r, c) are those within three rows and three columns before it.
    bool first = false, second = false;
    for (int i = std::max(r - 3, 0); i <= std::min(r, net.PatchRows() - 1); ++i)
        for (int j = std::max(c - 3, 0); j <= std::min(c, net.PatchColumns() - 1); ++j)
            (IsFirstColourPatch(i, j) ? first : second) = true;
    if (first && second) return kSharedMarker;
    return first ? kFirstOnlyMarker : kSecondOnlyMarker;
}

namespace {

// Returns the pixel of net point P, or none where it has no place or it does not fit 32 bits.
std::optional<TPixelPoint> PixelOf(const TDraw3D& view, const TPoint3D& P)
{
    TPixelPoint pixel;
    if (!view.TryPixelOf(ScaledNetPoint(P), pixel)) return std::nullopt;
    return pixel;
}

// Draws the segment between two net pixels in grey; a missing end leaves it out, as an end
// outside the bitmap does.
void NetSegment(TDraw3D& view, const std::optional<TPixelPoint>& a, const std::optional<TPixelPoint>& b)
{
    if (a && b) view.PutLine(*a, *b, kNetLineGrey, kNetLineGrey, kNetLineGrey);
}

// Fills the marker square around pixel p, leaving out what lies outside the bitmap.
void Marker(TDraw3D& view, TPixelPoint p, TColour colour)
{
    TBitmap& bitmap = view.Image->Bitmap();
    const int64_t half = kMarkerSize / 2, width = view.Image->Width(), height = view.Image->Height();
    for (int64_t y = std::max<int64_t>(p.Y - half, 0); y <= std::min<int64_t>(p.Y + half, height - 1); ++y) {
        uint8_t* row = bitmap.ScanLine(static_cast<int>(y));
        for (int64_t x = std::max<int64_t>(p.X - half, 0); x <= std::min<int64_t>(p.X + half, width - 1); ++x) {
            row[3 * x] = colour.B;
            row[3 * x + 1] = colour.G;
            row[3 * x + 2] = colour.R;
        }
    }
}

} // namespace

void DrawNetOverlay(TDraw3D& view, const TNet& net)
{
    std::vector<std::optional<TPixelPoint>> pixels(static_cast<size_t>(net.Rows() * net.Columns()));
    auto at = [&](int r, int c) -> std::optional<TPixelPoint>& { return pixels[static_cast<size_t>(r * net.Columns() + c)]; };
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) at(r, c) = PixelOf(view, net.At(r, c));
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 1; c < net.Columns(); ++c) NetSegment(view, at(r, c - 1), at(r, c));
    for (int c = 0; c < net.Columns(); ++c)
        for (int r = 1; r < net.Rows(); ++r) NetSegment(view, at(r - 1, c), at(r, c));
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c)
            if (at(r, c)) Marker(view, *at(r, c), MarkerColourOf(net, r, c));
}
