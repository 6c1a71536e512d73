#include "Shading/Shading.h"

#include "Shading/ColourMap.h"
#include "Shading/Legend.h"

#include "ControlPanel/Surface.h"
#include "Overlays/PictureLegend.h"
#include "Graph3d_2005/Draw3D.h"
#include "Graph3d_2005/LinePixels.h"
#include "platform/arith.h"
#include "platform/bitmap.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

// The light of the shaded modes and the isophotes, from the upper left front, in the picture's
// frame (right, up, toward the viewer): (-1, 1, 1) / sqrt 3.
constexpr double kLightPart = 0.5773502691896257;
// The shaded modes' brightness: this much ambient, the rest diffuse.
constexpr double kAmbient = 0.25;
// Zebra's outline, where a covered pixel meets an uncovered one: white stripes would otherwise
// run into the white background and the surface's silhouette would be lost.
constexpr uint8_t kOutlineGrey = 0;
// An isoline's pixel counts as on the surface it belongs to where the surface covering it lies
// within this much of its parameters (of the whole net's, patch index plus parameter): one and a
// half of the wireframe's steps.
constexpr double kSameSheet = 0.075;
// An isoline's pixel is hidden only by surface more than this times the surface's extent in front.
constexpr double kHiddenMargin = 1e-9;

// Writes colour (r, g, b) into pixel (x, y) of target.
void Put(TBitmap& target, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    uint8_t* pixel = target.ScanLine(y) + 3 * x;
    pixel[0] = b;
    pixel[1] = g;
    pixel[2] = r;
}

// Returns the byte nearest to x (0..255 expected).
uint8_t ByteNear(double x)
{
    if (!(x > 0)) return 0;
    if (x >= 255) return 255;
    return static_cast<uint8_t>(static_cast<int>(x + 0.5));
}

// Returns normal n in frame's axes: its parts along right, up and toward the viewer.
TVector3 InFrame(const TViewFrame& frame, const TVector3& n)
{
    return {DotOf(n, frame.Right), DotOf(n, frame.Up), DotOf(n, frame.Toward)};
}

// Returns the frame of the view at the design angles (30, 20 degrees), from the closed form of
// the axonometry: the frame the stripes follow when they follow the model.
TViewFrame ModelFrame()
{
    const double a = Radians(30), b = Radians(20);
    const double sa = StoreDouble(Sine(Extended{a})), ca = StoreDouble(Cosine(Extended{a}));
    const double sb = StoreDouble(Sine(Extended{b})), cb = StoreDouble(Cosine(Extended{b}));
    TViewFrame f;
    f.Right = {-sa, ca, 0};
    f.Up = {-sb * ca, -sb * sa, cb};
    f.Toward = CrossOf(f.Right, f.Up);
    return f;
}

// Returns the two-sided diffuse brightness of normal n (in the picture's frame), 0..1.
double Brightness(const TVector3& n)
{
    const double d = kLightPart * (n.Y + n.Z - n.X);
    return d < 0 ? -d : d;
}

// Returns the patch's shaded colour at brightness b.
void ShadedColour(int patch, int columns, double b, uint8_t (&out)[3])
{
    const uint8_t* base = IsFirstColourPatch(patch / columns, patch % columns) ? kShadedFirst : kShadedSecond;
    const double f = kAmbient + (1 - kAmbient) * b;
    for (int k = 0; k < 3; ++k) out[k] = ByteNear(base[k] * f);
}

// The edges of the stripes over a half turn: the directions at k pi / N, k = 1..N-1, in the plane
// of a reflected ray's parts toward the viewer (z) and to the right (x), from the program's own
// sine and cosine. A ray's stripe is then found by the signs of cross products alone.
struct TStripeEdges {
    int Stripes = 0;
    std::vector<double> Cos, Sin;
};

TStripeEdges StripeEdges(int stripes)
{
    TStripeEdges edges;
    edges.Stripes = stripes;
    for (int k = 1; k < stripes; ++k) {
        const Extended angle = Extended{kPi} * k / stripes;
        edges.Cos.push_back(StoreDouble(Cosine(angle)));
        edges.Sin.push_back(StoreDouble(Sine(angle)));
    }
    return edges;
}

// Returns the stripe of normal n (in the frame of the light lines) among 2 x stripes around the
// full turn: the view direction (0, 0, -1) reflected at n, by its angle about the frame's
// vertical from straight back (-z) round through the right (+x), pi / stripes each.
int StripeOf(const TVector3& n, const TStripeEdges& edges)
{
    double rx = 2 * n.Z * n.X, rz = 2 * n.Z * n.Z - 1;
    int base = edges.Stripes;
    if (rx < 0) {
        // The other half turn: turned by pi into this one.
        rx = -rx;
        rz = -rz;
        base = 0;
    }
    // The edges the ray has passed from +z toward -z through +x: sin(angle - edge) >= 0.
    int low = 0, high = edges.Stripes - 1; // the answer lies in low..high
    while (low < high) {
        const int mid = (low + high + 1) / 2; // edge mid - 1 passed?
        if (edges.Cos[static_cast<size_t>(mid - 1)] * rx - edges.Sin[static_cast<size_t>(mid - 1)] * rz >= 0) low = mid;
        else high = mid - 1;
    }
    return base + low;
}

// Returns whether covered pixel (x, y) of raster has an uncovered pixel beside it (left, right,
// above or below; the picture's edge is none).
bool OnSilhouette(const TSurfaceRaster& raster, int x, int y)
{
    return (x > 0 && raster.At(x - 1, y).Patch < 0) || (x + 1 < raster.Width() && raster.At(x + 1, y).Patch < 0) ||
           (y > 0 && raster.At(x, y - 1).Patch < 0) || (y + 1 < raster.Height() && raster.At(x, y + 1).Patch < 0);
}

bool IsCurvatureMode(TShadeMode mode)
{
    return mode == TShadeMode::Gauss || mode == TShadeMode::Mean || mode == TShadeMode::MaxCurv;
}

} // namespace

double CurvatureValue(TShadeMode mode, const TSurfaceGeometry& g, double extent)
{
    // Relative to the surface's size: 1e-9 / extent for curvatures, 1e-9 / extent^2 for K.
    const double threshold = extent > 0 ? 1e-9 / extent : 0;
    double value = 0;
    switch (mode) {
    case TShadeMode::Gauss:
        value = g.K;
        return extent > 0 && (value < 0 ? -value : value) < threshold / extent ? 0 : value;
    case TShadeMode::Mean: value = g.H; break;
    default: value = g.MaxAbsKappa; break;
    }
    return (value < 0 ? -value : value) < threshold ? 0 : value;
}

void TShading::DrawSurface(const TDraw3D& view, TBitmap& target, const TNet& net, const TPatchStandIn* standIn)
{
    lastRange_.reset();
    raster_.Rasterise(view, net, target.Width(), target.Height(), standIn);
    if (IsCurvatureMode(settings_.Mode)) ColourCurvature(target);
    else if (settings_.Mode != TShadeMode::Hidden) ShadePixels(target);
    if (settings_.Mode == TShadeMode::Hidden || settings_.Isolines) DrawIsolines(view, target);
    if (lastRange_) DrawLegend(target, settings_.Mode, *lastRange_);
}

void TShading::ShadePixels(TBitmap& target)
{
    const int width = raster_.Width(), height = raster_.Height(), columns = raster_.PatchColumns();
    const TShadeMode mode = settings_.Mode;
    const int stripes = std::clamp(settings_.Stripes, kMinStripes, kMaxStripes);
    const TViewFrame& view = raster_.Frame();
    const TViewFrame model = ModelFrame();
    const TViewFrame& lines = settings_.StripesFollowModel ? model : view;
    const bool isophotes = mode == TShadeMode::Isophotes;
    const TStripeEdges edges = StripeEdges(stripes);
    if (isophotes) levels_.assign(static_cast<size_t>(width) * height, -1);
    for (const int32_t at : raster_.CoveredPixels()) {
        const int x = at % width, y = at / width;
        const TPixelSample& s = raster_.Sample(at);
        const TSurfaceGeometry g = GeometryOf(raster_.Derivatives(s.Patch).At(s.U, s.V, false), false);
        if (!g.Regular) {
            Put(target, x, y, kNoNormalGrey, kNoNormalGrey, kNoNormalGrey);
            continue;
        }
        if (mode == TShadeMode::Zebra) {
            const uint8_t c = OnSilhouette(raster_, x, y) ? kOutlineGrey : StripeOf(InFrame(lines, g.Normal), edges) % 2 == 0 ? 0 : 255;
            Put(target, x, y, c, c, c);
            continue;
        }
        const double b = Brightness(InFrame(view, g.Normal));
        uint8_t colour[3];
        ShadedColour(s.Patch, columns, b, colour);
        Put(target, x, y, colour[0], colour[1], colour[2]);
        if (isophotes) levels_[static_cast<size_t>(at)] = std::min(static_cast<int>(b * stripes), stripes - 1);
    }
    if (!isophotes) return;
    // A line one pixel wide where the level changes to the right or below.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int32_t level = levels_[static_cast<size_t>(y) * width + x];
            if (level < 0) continue;
            const int32_t right = x + 1 < width ? levels_[static_cast<size_t>(y) * width + x + 1] : -1;
            const int32_t below = y + 1 < height ? levels_[static_cast<size_t>(y + 1) * width + x] : -1;
            if ((right >= 0 && right != level) || (below >= 0 && below != level))
                Put(target, x, y, kIsophoteGrey, kIsophoteGrey, kIsophoteGrey);
        }
}

void TShading::ColourCurvature(TBitmap& target)
{
    const int width = raster_.Width(), height = raster_.Height();
    const TShadeMode mode = settings_.Mode;
    const double extent = raster_.Extent();
    values_.assign(static_cast<size_t>(width) * height, 0);
    levels_.assign(static_cast<size_t>(width) * height, 0); // 1: a value, 2: no normal
    std::vector<double> sizes;
    for (const int32_t index : raster_.CoveredPixels()) {
        const size_t at = static_cast<size_t>(index);
        const TPixelSample& s = raster_.Sample(index);
        const TSurfaceGeometry g = GeometryOf(raster_.Derivatives(s.Patch).At(s.U, s.V, true), true);
        if (!g.Regular) {
            levels_[at] = 2;
            continue;
        }
        const double value = CurvatureValue(mode, g, extent);
        values_[at] = value;
        levels_[at] = 1;
        sizes.push_back(value < 0 ? -value : value);
    }
    TCurvatureRange range;
    if (settings_.LockedRange) {
        range.Range = *settings_.LockedRange;
        range.Locked = true;
    }
    range.AllZero = std::all_of(sizes.begin(), sizes.end(), [](double v) { return v == 0; });
    if (!range.Locked && !range.AllZero) {
        // The 95th percentile by nearest rank; where it is 0 the largest size.
        const size_t rank = (sizes.size() * 95 + 99) / 100;
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(rank - 1), sizes.end());
        double p = sizes[rank - 1];
        if (p == 0) p = *std::max_element(sizes.begin(), sizes.end());
        range.Range = RoundNumberAbove(p).Value();
    }
    lastRange_ = range;
    for (const int32_t index : raster_.CoveredPixels()) {
        const size_t at = static_cast<size_t>(index);
        const int x = index % width, y = index / width;
        if (levels_[at] == 2) {
            Put(target, x, y, kNoNormalGrey, kNoNormalGrey, kNoNormalGrey);
            continue;
        }
        const double t = values_[at] / range.Range;
        const TColour c = mode == TShadeMode::MaxCurv ? SequentialColour(t) : DivergingColour(t);
        Put(target, x, y, c.R, c.G, c.B);
    }
}

void TShading::DrawIsolines(const TDraw3D& view, TBitmap& target)
{
    TDrawObserver* observer = view.Observer();
    const double tolerance = kHiddenMargin * raster_.Extent();
    const int columns = raster_.PatchColumns();
    struct TLinePixel {
        int32_t X, Y;
        double T;
        bool Visible;
    };
    std::vector<TLinePixel> pixels;
    for (int p = 0; p < raster_.Patches(); ++p) {
        const int pi = p / columns, pj = p % columns;
        const TColour colour = PatchColour(pi, pj);
        for (int family = 0; family < 2; ++family)
            for (int line = 0; line < kGridSize; ++line) {
                if (observer) observer->PolylineStarted(kGridSize, colour.R, colour.G, colour.B);
                bool open = false; // whether the last segment reported ends a drawn run here
                for (int k = 1; k < kGridSize; ++k) {
                    const int n0 = family == 0 ? line : k - 1, k0 = family == 0 ? k - 1 : line;
                    const int n1 = family == 0 ? line : k, k1 = family == 0 ? k : line;
                    const TGridCorner& a = raster_.GridCorner(p, n0, k0);
                    const TGridCorner& b = raster_.GridCorner(p, n1, k1);
                    if (!view.Draws(a.Pixel, b.Pixel)) {
                        if (observer) observer->SegmentMapped(a.Place, b.Place, false, colour.R, colour.G, colour.B);
                        open = false;
                        continue;
                    }
                    // The line's parameters over the whole net, and its depth, at each end.
                    const double ua = pi + raster_.GridValue(n0), va = pj + raster_.GridValue(k0);
                    const double ub = pi + raster_.GridValue(n1), vb = pj + raster_.GridValue(k1);
                    const double dx = static_cast<double>(b.Pixel.X) - a.Pixel.X, dy = static_cast<double>(b.Pixel.Y) - a.Pixel.Y;
                    const double length2 = dx * dx + dy * dy;
                    pixels.clear();
                    ForEachLinePixel(a.Pixel, b.Pixel, [&](int32_t x, int32_t y) {
                        double t = length2 > 0 ? ((x - a.Pixel.X) * dx + (y - a.Pixel.Y) * dy) / length2 : 0;
                        t = std::clamp(t, 0.0, 1.0);
                        const TPixelSample& s = raster_.At(x, y);
                        bool visible = true;
                        if (s.Patch >= 0) {
                            const double su = s.Patch / columns + s.U, sv = s.Patch % columns + s.V;
                            const double lu = ua + (ub - ua) * t, lv = va + (vb - va) * t;
                            const double du = su - lu, dv = sv - lv;
                            const bool sameSheet = (du < 0 ? -du : du) <= kSameSheet && (dv < 0 ? -dv : dv) <= kSameSheet;
                            visible = sameSheet || s.Depth <= a.Depth + (b.Depth - a.Depth) * t + tolerance;
                        }
                        pixels.push_back({x, y, t, visible});
                    });
                    if (a.Pixel.X > b.Pixel.X) std::reverse(pixels.begin(), pixels.end());
                    bool all = true;
                    for (const TLinePixel& px : pixels) {
                        if (px.Visible) Put(target, px.X, px.Y, colour.R, colour.G, colour.B);
                        else all = false;
                    }
                    if (!observer) continue;
                    if (all) {
                        observer->SegmentMapped(a.Place, b.Place, true, colour.R, colour.G, colour.B);
                        open = true;
                        continue;
                    }
                    // The visible runs, each from its first pixel's place to its last's along the segment.
                    auto placeAt = [&](size_t i) {
                        if (i == 0) return a.Place;
                        if (i + 1 == pixels.size()) return b.Place;
                        const Extended t = pixels[i].T;
                        return TPixelPlace{a.Place.X + (b.Place.X - a.Place.X) * t, a.Place.Y + (b.Place.Y - a.Place.Y) * t};
                    };
                    for (size_t i = 0; i < pixels.size();) {
                        if (!pixels[i].Visible) {
                            ++i;
                            continue;
                        }
                        size_t end = i;
                        while (end + 1 < pixels.size() && pixels[end + 1].Visible) ++end;
                        const TPixelPlace from = placeAt(i), to = placeAt(end);
                        if (!(i == 0 && open)) observer->SegmentMapped(from, from, false, colour.R, colour.G, colour.B);
                        observer->SegmentMapped(from, to, true, colour.R, colour.G, colour.B);
                        open = end + 1 == pixels.size();
                        i = end + 1;
                    }
                    if (!pixels.back().Visible) open = false;
                }
            }
    }
}

std::vector<TLegendRow> SurfaceLegendRows(const TShadeSettings& settings, const TNet& net)
{
    const TPatchColourWords words = PatchColourWords(net);
    std::vector<TLegendRow> rows;
    // Each patch colour as the mode shows it: lines, a shaded swatch, or (curvature, zebra) the
    // isolines alone, where they are drawn.
    auto patches = [&](TLegendSample sample, TColour first, TColour second) {
        rows.push_back({sample, first, words.First});
        if (words.HasSecond) rows.push_back({sample, second, words.Second});
    };
    const TShadeMode mode = settings.Mode;
    if (mode == TShadeMode::Wireframe || mode == TShadeMode::Hidden || (IsCurvatureMode(mode) && settings.Isolines))
        patches(TLegendSample::Line, kFirstPatchColour, kSecondPatchColour);
    if (mode == TShadeMode::Shaded || mode == TShadeMode::Isophotes)
        patches(TLegendSample::Swatch, {kShadedFirst[0], kShadedFirst[1], kShadedFirst[2]},
                {kShadedSecond[0], kShadedSecond[1], kShadedSecond[2]});
    if (mode == TShadeMode::Isophotes) rows.push_back({TLegendSample::Line, {kIsophoteGrey, kIsophoteGrey, kIsophoteGrey}, "equal brightness"});
    if (mode == TShadeMode::Zebra) {
        rows.push_back({TLegendSample::Stripes, {0, 0, 0}, "reflection stripes"});
        if (settings.Isolines) patches(TLegendSample::Line, kFirstPatchColour, kSecondPatchColour);
    }
    return rows;
}

int ColourBarRoom(TShadeMode mode)
{
    return IsCurvatureMode(mode) ? kLegendHeight + kLegendMargin : 0;
}
