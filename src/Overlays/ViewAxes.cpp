#include "Overlays/ViewAxes.h"

#include "ControlPanel/Net.h"
#include "Graph3d_2005/LinePixels.h"
#include "Seam/Seam.h"
#include "platform/arith.h"
#include "platform/bitmap_font.h"

#include <algorithm>

namespace {

const TColour kBoxWhite{255, 255, 255}, kBoxFrame{128, 128, 128};

// Writes colour c into the s x s square at pixel (x, y) of target, what lies inside.
void Dot(TBitmap& target, int64_t x, int64_t y, int s, TColour c)
{
    const int64_t left = x - (s - 1) / 2, top = y - (s - 1) / 2;
    for (int64_t py = std::max<int64_t>(top, 0); py < std::min<int64_t>(top + s, target.Height()); ++py)
        for (int64_t px = std::max<int64_t>(left, 0); px < std::min<int64_t>(left + s, target.Width()); ++px) {
            uint8_t* pixel = target.ScanLine(static_cast<int>(py)) + 3 * px;
            pixel[0] = c.B;
            pixel[1] = c.G;
            pixel[2] = c.R;
        }
}

// Draws the line from a to b, s pixels wide, into target.
void Line(TBitmap& target, TPixelPoint a, TPixelPoint b, int s, TColour c)
{
    ForEachLinePixel(a, b, [&](int32_t x, int32_t y) { Dot(target, x, y, s, c); });
}

// Returns a + t (dx, dy), rounded.
TPixelPoint Along(TPixelPoint a, Extended t, Extended dx, Extended dy)
{
    return {RoundToInt32(a.X + t * dx), RoundToInt32(a.Y + t * dy)};
}

// Draws the arrow from a to b, its lines brush pixels wide, with its head and the label beyond its
// tip, at scale s. Both ends lie within a few hundred pixels of the picture, so nothing here can fault.
void Arrow(TBitmap& target, TPixelPoint a, TPixelPoint b, int s, int brush, TColour c, const char* label)
{
    const Extended dx = Extended(b.X) - a.X, dy = Extended(b.Y) - a.Y;
    const Extended length = SquareRoot(dx * dx + dy * dy);
    Line(target, a, b, brush, c);
    const TBitmapFont font(s);
    TPixelPoint at{b.X + 6 * s, b.Y - 6 * s};
    if (length >= 3 * s) {
        // The head: two strokes back from the tip, 5 pixels along and 3 across (times the scale).
        const TPixelPoint back = Along(b, -5 * s / length, dx, dy);
        const Extended across = 3 * s / length;
        Line(target, b, {RoundToInt32(back.X - across * dy), RoundToInt32(back.Y + across * dx)}, brush, c);
        Line(target, b, {RoundToInt32(back.X + across * dy), RoundToInt32(back.Y - across * dx)}, brush, c);
        at = Along(b, 7 * s / length, dx, dy);
    }
    // The label centred on its place, the capitals' middle row (row 3) on it.
    font.Draw(target, at.X - font.Width(label) / 2, at.Y - 3 * s, label, c);
}

} // namespace

std::optional<TLegendBox> AxesBoxOf(int width, int height)
{
    const int s = LegendScale(width, height), side = kAxesBoxSide * s, margin = kAxesMargin;
    if (side + 2 * margin > width || side + 2 * margin > height) return std::nullopt;
    return TLegendBox{margin, height - margin - side, side, side};
}

TPixelPoint AxisArrowEnd(TPixelPoint origin, const TPoint2D& image, int length)
{
    return {RoundToInt32(origin.X + Extended(length) * image.X), RoundToInt32(origin.Y - Extended(length) * image.Y)};
}

std::optional<TPixelArrow> ParameterArrow(const TDraw3D& view, const TNet& net, bool u, int scale)
{
    TControlNet first;
    PatchNetOf(net, 0, 0, first);
    TPoint3D corner;
    PatchPointOf(first, corner, 0, 0);
    const TExtendedPoint d = PatchDerivative(first, u ? 1 : 0, u ? 0 : 1, 0, 0);
    TPoint3D ahead;
    TPixelPlace from, to;
    if (!TryStoreDouble(corner.X + d.X, ahead.X) || !TryStoreDouble(corner.Y + d.Y, ahead.Y) ||
        !TryStoreDouble(corner.Z + d.Z, ahead.Z) || !view.TryPlaceOf(corner, from) || !view.TryPlaceOf(ahead, to))
        return std::nullopt;
    TPixelArrow arrow;
    if (!TryRoundToInt32(from.X, arrow.From.X) || !TryRoundToInt32(from.Y, arrow.From.Y)) return std::nullopt;
    const Extended dx = to.X - from.X, dy = to.Y - from.Y, squared = dx * dx + dy * dy;
    // A derivative whose picture is shorter than a millionth of a pixel has no direction to show.
    if (!(squared > Extended{1e-12}) || IsInfinite(squared)) return std::nullopt;
    const Extended t = Extended{kParameterArrowLength} * scale / SquareRoot(squared);
    if (!TryRoundToInt32(arrow.From.X + t * dx, arrow.To.X) || !TryRoundToInt32(arrow.From.Y + t * dy, arrow.To.Y))
        return std::nullopt;
    return arrow;
}

void DrawViewAxes(const TDraw3D& view, TBitmap& target, const TNet& net)
{
    const int width = target.Width(), height = target.Height(), s = LegendScale(width, height);
    for (const bool u : {true, false}) {
        const std::optional<TPixelArrow> arrow = ParameterArrow(view, net, u, s);
        if (!arrow || arrow->From.X < 0 || arrow->From.Y < 0 || arrow->From.X >= width || arrow->From.Y >= height) continue;
        // Two pixels wide (times the scale), to stand out from the isolines they run along.
        Arrow(target, arrow->From, arrow->To, s, 2 * s, u ? kArrowUColour : kArrowVColour, u ? "u" : "v");
    }
    const std::optional<TLegendBox> box = AxesBoxOf(width, height);
    if (!box) return;
    for (int y = box->Top; y < box->Top + box->Height; ++y)
        for (int x = box->Left; x < box->Left + box->Width; ++x) {
            const bool edge = x == box->Left || y == box->Top || x == box->Left + box->Width - 1 || y == box->Top + box->Height - 1;
            Dot(target, x, y, 1, edge ? kBoxFrame : kBoxWhite);
        }
    const TPixelPoint origin{box->Left + box->Width / 2, box->Top + box->Height / 2};
    const struct {
        TPoint2D Image;
        TColour Colour;
        const char* Label;
    } axes[] = {{view.AxisImageX, kAxisXColour, "X"}, {view.AxisImageY, kAxisYColour, "Y"}, {view.AxisImageZ, kAxisZColour, "Z"}};
    for (const auto& axis : axes) Arrow(target, origin, AxisArrowEnd(origin, axis.Image, kAxisLength * s), s, s, axis.Colour, axis.Label);
}

std::vector<TLegendRow> AxesLegendRows()
{
    return {{TLegendSample::Line, kArrowUColour, "u on the first patch"}, {TLegendSample::Line, kArrowVColour, "v on the first patch"}};
}
