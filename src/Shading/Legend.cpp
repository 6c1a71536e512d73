/*
 * Paints the curvature legend straight into the finished picture: an opaque framed box, a colour
 * bar sampled from the same map functions that coloured the surface, and texts placed around it.
 * LegendTexts chooses the wording and DrawLegend the pixels, both from the one measured range. The
 * box overwrites what lies under it, so it has to be drawn after the surface and isolines.
 */
#include "Shading/Legend.h"

#include "Shading/ColourMap.h"

#include "platform/bitmap.h"
#include "platform/bitmap_font.h"
#include "platform/double_text.h"

namespace {

// Returns the range's end as text: the round number it is when the range was computed, else
// the locked value's shortest text.
std::string EndText(const TCurvatureRange& range)
{
    // A round range maps to itself, so 0.005 prints as "0.005"; a locked 0.3 rounds up to 0.5,
    // differs, and keeps its own digits.
    const TRoundNumber r = RoundNumberAbove(range.Range);
    if (r.Value() == range.Range) return r.Text();
    return ShortestDoubleText(range.Range);
}

} // namespace

TLegendTexts LegendTexts(TShadeMode mode, const TCurvatureRange& range)
{
    TLegendTexts t;
    t.Title = mode == TShadeMode::Gauss ? "K" : mode == TShadeMode::Mean ? "H" : "max |\u03ba|";
    // Without a lock, an all-zero picture leaves Range at its default 1, which measures nothing,
    // so no end values are given.
    if (range.AllZero && !range.Locked) {
        t.Middle = "all 0";
        return t;
    }
    const std::string end = EndText(range);
    t.Right = end;
    if (mode == TShadeMode::MaxCurv) {
        t.Left = "0";
    } else {
        t.Left = "\u2212" + end;
        t.Middle = "0";
    }
    return t;
}

void DrawLegend(TBitmap& target, TShadeMode mode, const TCurvatureRange& range)
{
    const int left = target.Width() - kLegendMargin - kLegendWidth, top = target.Height() - kLegendMargin - kLegendHeight;
    const TColour white{255, 255, 255}, frame{128, 128, 128};
    for (int y = 0; y < kLegendHeight; ++y)
        for (int x = 0; x < kLegendWidth; ++x) {
            const bool edge = x == 0 || y == 0 || x == kLegendWidth - 1 || y == kLegendHeight - 1;
            PutInside(target, left + x, top + y, edge ? frame : white);
        }
    // The bar: 120 columns from the map's low end to its high end.
    const int barLeft = left + 8, barTop = top + 14, barWidth = kLegendWidth - 16, barHeight = 10;
    for (int x = 0; x < barWidth; ++x) {
        // Dividing by barWidth - 1 makes the last column exactly 1. With 120 columns none falls on
        // 0 in the diverging map: columns 59 and 60 give -1/119 and 1/119.
        const double t = static_cast<double>(x) / (barWidth - 1);
        const TColour c = range.AllZero && !range.Locked ? (mode == TShadeMode::MaxCurv ? SequentialColour(0) : DivergingColour(0))
                               : mode == TShadeMode::MaxCurv ? SequentialColour(t)
                                                             : DivergingColour(2 * t - 1);
        for (int y = 0; y < barHeight; ++y) PutInside(target, barLeft + x, barTop + y, c);
    }
    // Runs one pixel past both ends to fill the corners.
    for (int x = -1; x <= barWidth; ++x) {
        PutInside(target, barLeft + x, barTop - 1, frame);
        PutInside(target, barLeft + x, barTop + barHeight, frame);
    }
    for (int y = 0; y < barHeight; ++y) {
        PutInside(target, barLeft - 1, barTop + y, frame);
        PutInside(target, barLeft + barWidth, barTop + y, frame);
    }
    // The title above the bar's left end; the end values below its ends, 0 below its middle.
    const TBitmapFont font;
    const TColour ink{0, 0, 0};
    const TLegendTexts texts = LegendTexts(mode, range);
    font.Draw(target, barLeft, top + 3, texts.Title, ink);
    // 27 rows below the box's top, leaving 15 for the text.
    const int textTop = barTop + barHeight + 3;
    font.Draw(target, barLeft, textTop, texts.Left, ink);
    font.Draw(target, barLeft + barWidth - font.Width(texts.Right), textTop, texts.Right, ink);
    font.Draw(target, barLeft + (barWidth - font.Width(texts.Middle)) / 2, textTop, texts.Middle, ink);
}
