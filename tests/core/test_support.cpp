/*
 * Reduces pictures and evaluated points to hashes and colour counts that tests can compare, and
 * prepares the view and panel they come from. A recorder attaches itself to a view, collects
 * points in order as the view reports them, and detaches when destroyed. The hashes chain one
 * running value through successive blocks, so a change of order changes the result.
 */
#include "test_support.h"


#include <cstring>

namespace {

uint64_t Fnv(uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The exclusive or comes before the multiplication, which is what makes this FNV-1a and not
    // FNV-1.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash;
}

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;

} // namespace

PointRecorder::PointRecorder(TDraw3D& view) : view_(view)
{
    // One drawing evaluates 1764 points, so two fit without the vector moving.
    points_.reserve(4000);
    view_.SetObserver(this);
}

// The view must outlive the recorder, since it is called here.
PointRecorder::~PointRecorder() { view_.SetObserver(nullptr); }

void PointRecorder::PointEvaluated(const TPoint3D& P, double u, double v) { points_.push_back({P, u, v}); }

std::map<Rgb, int> ColourCounts(const TBitmap& bitmap)
{
    std::map<Rgb, int> counts;
    for (int r = 0; r < bitmap.Height(); ++r)
        for (int c = 0; c < bitmap.Width(); ++c) {
            const uint8_t* p = bitmap.ScanLine(r) + 3 * c;
            ++counts[Rgb{p[2], p[1], p[0]}];
        }
    return counts;
}

void MakePlainView(TDraw3D& view)
{
    view.PrepareImage(500, 505);
    view.ClearImage(255, 255, 255);
    // The window is as large as the image, so one unit is one pixel.
    view.SetWindow(0, 500, 0, 505);
    view.AxisImageX = {1, 0};
    view.AxisImageY = {0, 1};
}

uint64_t PictureHash(const TBitmap& bitmap)
{
    uint64_t hash = kFnvOffset;
    for (int r = 0; r < bitmap.Height(); ++r) hash = Fnv(hash, bitmap.ScanLine(r), 3 * bitmap.Width());
    return hash;
}

uint64_t PointsHash(const std::vector<EvaluatedPoint>& points)
{
    uint64_t hash = kFnvOffset;
    for (const EvaluatedPoint& p : points) {
        // Copying into an array fixes the order of the hashed values, whatever the layout of the
        // struct.
        const double values[5] = {p.u, p.v, p.P.X, p.P.Y, p.P.Z};
        hash = Fnv(hash, values, sizeof values);
    }
    return hash;
}

void PanelTest::SetInputs(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta)
{
    program.SetInputs({x1, x2, y1, alfa, beta});
}
