/*
 * Lays out and paints a legend box in the top right corner of a picture, and builds the rows that
 * go into it. The row builders choose samples, colours and labels from the net or the seam style;
 * the drawing function takes such rows, asks for a layout and paints the frame, samples and labels
 * by it. Layout and drawing both derive their scale from the picture's size, so they must be given
 * the same width and height. Where no layout fits, nothing is drawn.
 */
#include "Overlays/PictureLegend.h"

#include "Overlays/NetOverlay.h"
#include "Overlays/SeamOverlay.h"

#include "ControlPanel/Net.h"
#include "Graph3d_2005/LinePixels.h"
#include "platform/bitmap.h"
#include "platform/bitmap_font.h"

#include <algorithm>

namespace {

// The legend's parts at scale 1, in pixels: the room inside the box's frame, a sample's width,
// the gap between a sample and its label, one row's height.
constexpr int kPadding = 4, kSampleWidth = 18, kSampleGap = 5, kRowHeight = 12;
const TColour kBoxWhite{255, 255, 255}, kBoxFrame{128, 128, 128}, kInk{0, 0, 0};

// Fills the rectangle of width x height at (left, top) with c, inside target only.
void Fill(TBitmap& target, int left, int top, int width, int height, TColour c)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) PutInside(target, x, y, c);
}

// Draws the sample of row into the cell of width w whose middle row is y, from column x, at scale s.
void DrawSample(TBitmap& target, const TLegendRow& row, int x, int y, int w, int s)
{
    const TColour c = row.Colour;
    switch (row.Sample) {
    case TLegendSample::Line: Fill(target, x, y, w, s, c); break;
    case TLegendSample::WideLine: Fill(target, x, y - s, w, 3 * s, c); break;
    case TLegendSample::Hairs:
        // Hairs standing on the isoline's crossing, the comb's tips to the upper right.
        for (int k = 0; k < 4; ++k) {
            // At scale 1 the hairs are 2, 3, 4 and 5 pixels high at columns 2, 7, 12 and 17, the
            // last one just inside the 18-pixel cell. Subtracting h from a common foot makes them
            // grow upwards.
            const int h = (2 + k) * s, left = x + (2 + 5 * k) * s;
            Fill(target, left, y + 3 * s - h, s, h, c);
        }
        break;
    case TLegendSample::Marker: Fill(target, x + w / 2 - 2 * s, y - 2 * s, 5 * s, 5 * s, c); break;
    case TLegendSample::RoundMarker:
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 6) Fill(target, x + w / 2 + dx * s, y + dy * s, s, s, c);
        break;
    case TLegendSample::Swatch: Fill(target, x, y - 3 * s, w, 7 * s, c); break;
    case TLegendSample::Stripes:
        // Stripes are 3 * s wide and begin with black, so an 18-pixel cell at scale 1 shows six.
        // The grey lines above and below keep the white ones visible on the white box.
        for (int k = 0; k < w; ++k) Fill(target, x + k, y - 3 * s, 1, 7 * s, (k / (3 * s)) % 2 == 0 ? TColour{0, 0, 0} : TColour{255, 255, 255});
        Fill(target, x, y - 3 * s, w, 1, kBoxFrame);
        Fill(target, x, y + 4 * s - 1, w, 1, kBoxFrame);
        break;
    }
}

} // namespace

int LegendScale(int width, int height)
{
    // The shorter side decides: 1600 x 900 gives 900 / 500 = 1, and 1000 is the first to reach 2.
    // Below 500 the division gives 0, which the clamp lifts to 1.
    return std::clamp(std::min(width, height) / 500, 1, TBitmapFont::kMaxScale);
}

std::optional<TLegendLayout> LegendLayoutOf(const std::vector<TLegendRow>& rows, int width, int height, int bottomReserved)
{
    const int s = LegendScale(width, height);
    const TBitmapFont font(s);
    int labels = 0;
    for (const TLegendRow& row : rows) labels = std::max(labels, font.Width(row.Label));
    const int boxWidth = 2 * kPadding * s + kSampleWidth * s + kSampleGap * s + labels;
    // The rows that fit between the top margin and the reserved room at the bottom.
    const int room = height - 2 * kPictureLegendMargin - bottomReserved - 2 * kPadding * s + (kRowHeight * s - font.Height());
    // The test comes before the cast because a negative room turned into size_t would become a
    // huge row count.
    const size_t fit = room > 0 ? static_cast<size_t>(room / (kRowHeight * s)) : 0;
    const size_t shown = std::min(rows.size(), fit);
    // Rows that do not fit in height are dropped from the end, so callers should put the important
    // ones first. A box too wide for the picture is left out altogether, since labels are not
    // shortened.
    if (shown == 0 || boxWidth + 2 * kPictureLegendMargin > width) return std::nullopt;
    TLegendLayout layout;
    layout.Rows = shown;
    layout.Box = {width - kPictureLegendMargin - boxWidth, kPictureLegendMargin, boxWidth,
                  2 * kPadding * s + static_cast<int>(shown) * kRowHeight * s - (kRowHeight * s - font.Height())};
    return layout;
}

void DrawPictureLegend(TBitmap& target, const std::vector<TLegendRow>& rows, int bottomReserved)
{
    const std::optional<TLegendLayout> layout = LegendLayoutOf(rows, target.Width(), target.Height(), bottomReserved);
    if (!layout) return;
    const TLegendBox& b = layout->Box;
    const int s = LegendScale(target.Width(), target.Height());
    const TBitmapFont font(s);
    // The whole box is filled with the frame colour and then all but its outer pixel with white,
    // so the frame stays one pixel wide at every scale.
    Fill(target, b.Left, b.Top, b.Width, b.Height, kBoxFrame);
    Fill(target, b.Left + 1, b.Top + 1, b.Width - 2, b.Height - 2, kBoxWhite);
    for (size_t i = 0; i < layout->Rows; ++i) {
        const int top = b.Top + kPadding * s + static_cast<int>(i) * kRowHeight * s;
        // The sample's middle row lies at the capitals' middle, row 3 of the glyphs.
        DrawSample(target, rows[i], b.Left + kPadding * s, top + 3 * s, kSampleWidth * s, s);
        font.Draw(target, b.Left + (kPadding + kSampleWidth + kSampleGap) * s, top, rows[i].Label, kInk);
    }
}

TPatchColourWords PatchColourWords(const TNet& net)
{
    const int patches = net.PatchRows() * net.PatchColumns();
    if (patches == 1) return {"the patch", "", false};
    if (patches == 2) return {"first patch", "second patch", true};
    return {"patches like (1,1)", "their neighbours", true};
}

std::vector<TLegendRow> NetLegendRows(const TNet& net)
{
    std::vector<TLegendRow> rows = {{TLegendSample::Line, {kNetLineGrey, kNetLineGrey, kNetLineGrey}, "control net"}};
    bool first = false, second = false, shared = false;
    auto same = [](TColour a, TColour b) { return a.R == b.R && a.G == b.G && a.B == b.B; };
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) {
            const TColour m = MarkerColourOf(net, r, c);
            (same(m, kFirstOnlyMarker) ? first : same(m, kSecondOnlyMarker) ? second : shared) = true;
        }
    const int patches = net.PatchRows() * net.PatchColumns();
    const bool pair = patches == 2;
    // A single patch leaves nothing to tell apart, so its label is plain. Two patches are named by
    // order, more by colour, and a marker colour that no point has gets no row.
    if (patches == 1) rows.push_back({TLegendSample::Marker, kFirstOnlyMarker, "net point"});
    else if (first) rows.push_back({TLegendSample::Marker, kFirstOnlyMarker, pair ? "net point, first only" : "net point, blue only"});
    if (second) rows.push_back({TLegendSample::Marker, kSecondOnlyMarker, pair ? "net point, second only" : "net point, red only"});
    if (shared) rows.push_back({TLegendSample::Marker, kSharedMarker, "net point, both"});
    return rows;
}

std::vector<TLegendRow> SeamLegendRows(const TSeamOverlayStyle& style)
{
    std::vector<TLegendRow> rows;
    rows.push_back({TLegendSample::Line, kSeamColour, "seam"});
    if (style.Chosen) rows.push_back({TLegendSample::WideLine, kSeamColour, "chosen seam"});
    rows.push_back({TLegendSample::Hairs, kFirstHairColour, "curvature, first side"});
    rows.push_back({TLegendSample::Hairs, kSecondHairColour, "curvature, second side"});
    rows.push_back({TLegendSample::Line, kTipLineColour, "tips of the hairs"});
    return rows;
}
