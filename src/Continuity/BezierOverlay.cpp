#include "Continuity/BezierOverlay.h"

#include "Graph3d_2005/Draw3D.h"

#include <algorithm>
#include <optional>

namespace {

using TPixel = std::optional<TPixelPoint>;

// Returns the pixel where view's projection and mapping put model point P, or none where a step would fault.
TPixel PixelOf(const TDraw3D& view, const TPoint3D& P)
{
    TPixelPoint pixel;
    if (!view.TryPixelOf(P, pixel)) return std::nullopt;
    return pixel;
}

// Draws the line from a to b in colour where both ends have a pixel.
void Line(TDraw3D& view, const TPixel& a, const TPixel& b, TColour colour)
{
    if (a && b) view.PutLine(*a, *b, colour.R, colour.G, colour.B);
}

// Returns 2 a - b, stored; none where it leaves the 64-bit range.
std::optional<TPoint3D> Apex(const TPoint3D& a, const TPoint3D& b)
{
    TPoint3D d;
    if (!TryStoreDouble(2 * Extended{a.X} - b.X, d.X) || !TryStoreDouble(2 * Extended{a.Y} - b.Y, d.Y) ||
        !TryStoreDouble(2 * Extended{a.Z} - b.Z, d.Z))
        return std::nullopt;
    return d;
}

// Fills the round marker around pixel p, leaving out what lies outside the bitmap.
void RoundMarker(TDraw3D& view, TPixelPoint p, TColour colour)
{
    TBitmap& bitmap = view.Image->Bitmap();
    const int64_t width = view.Image->Width(), height = view.Image->Height();
    for (int64_t dy = -2; dy <= 2; ++dy)
        for (int64_t dx = -2; dx <= 2; ++dx) {
            const int64_t x = int64_t{p.X} + dx, y = int64_t{p.Y} + dy;
            if (dx * dx + dy * dy > kRoundMarkerRadiusSquared || x < 0 || y < 0 || x >= width || y >= height) continue;
            uint8_t* row = bitmap.ScanLine(static_cast<int>(y));
            row[3 * x] = colour.B;
            row[3 * x + 1] = colour.G;
            row[3 * x + 2] = colour.R;
        }
}

// The pixels of a Bézier net in the seam's indices: [across][along].
struct TNetPixels {
    TPixel P[4][4];
};

// Returns the pixels of net's points, indexed across family's seams, then along.
TNetPixels PixelsOf(const TDraw3D& view, TSeamFamily family, const TBezierNet& net)
{
    TNetPixels out;
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            out.P[a][b] = PixelOf(view, family == TSeamFamily::Rows ? net.B[a][b] : net.B[b][a]);
    return out;
}

// Returns point (a across, b along) of net.
const TPoint3D& At(const TBezierNet& net, TSeamFamily family, int a, int b)
{
    return family == TSeamFamily::Rows ? net.B[a][b] : net.B[b][a];
}

// Draws the rows and the columns of the net of pixels in colour.
void NetLines(TDraw3D& view, const TNetPixels& p, TColour colour)
{
    for (int a = 0; a < 4; ++a)
        for (int b = 1; b < 4; ++b) Line(view, p.P[a][b - 1], p.P[a][b], colour);
    for (int b = 0; b < 4; ++b)
        for (int a = 1; a < 4; ++a) Line(view, p.P[a - 1][b], p.P[a][b], colour);
}

} // namespace

void DrawBezierOverlay(TDraw3D& view, TSeamFamily family, const TBezierNet& first, const TBezierNet& second,
                       TColour firstColour, TColour secondColour)
{
    // The first patch's rows across run 0..3 towards the seam, the second's 0..3 away from it.
    const TNetPixels p1 = PixelsOf(view, family, first), p2 = PixelsOf(view, family, second);
    NetLines(view, p1, kFirstBezierLine);
    NetLines(view, p2, kSecondBezierLine);
    for (int b = 0; b < 4; ++b) {
        // The A-frame's legs: b1 through b2 and c2 through c1, each extended by its own length.
        const std::optional<TPoint3D> d1 = Apex(At(first, family, 2, b), At(first, family, 1, b));
        const std::optional<TPoint3D> d2 = Apex(At(second, family, 1, b), At(second, family, 2, b));
        if (d1) Line(view, p1.P[1][b], PixelOf(view, *d1), kAFrameColour);
        if (d2) Line(view, p2.P[2][b], PixelOf(view, *d2), kAFrameColour);
    }
    for (int b = 0; b < 4; ++b) { // the cross rows: b2, b3 = c0, c1
        Line(view, p1.P[2][b], p1.P[3][b], kCrossRowColour);
        Line(view, p2.P[0][b], p2.P[1][b], kCrossRowColour);
    }
    for (int b = 1; b < 4; ++b) Line(view, p1.P[3][b - 1], p1.P[3][b], kBoundaryRowColour);
    for (int b = 1; b < 4; ++b) Line(view, p2.P[0][b - 1], p2.P[0][b], kBoundaryRowColour);
    for (const auto& [pixels, colour] : {std::pair{&p1, firstColour}, std::pair{&p2, secondColour}})
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                if (pixels->P[a][b]) RoundMarker(view, *pixels->P[a][b], colour);
}

std::vector<TLegendRow> BezierLegendRows(TColour firstColour, TColour secondColour)
{
    return {{TLegendSample::RoundMarker, firstColour, "Bezier point, first side"},
            {TLegendSample::RoundMarker, secondColour, "Bezier point, second side"},
            {TLegendSample::Line, kBoundaryRowColour, "shared boundary row"},
            {TLegendSample::Line, kCrossRowColour, "C1: cross rows in line"},
            {TLegendSample::Line, kAFrameColour, "C2: A-frames meet"}};
}
