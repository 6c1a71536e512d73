#include "test_support.h"

#include "platform/arith.h"

#include <cstring>

namespace {

std::vector<EvaluatedPoint>& Recorded()
{
    static std::vector<EvaluatedPoint> points;
    return points;
}

void Record(const TPoint3D& P, Real48 u, Real48 v)
{
    Recorded().push_back({P, static_cast<double>(Extended{u}), static_cast<double>(Extended{v})});
}

uint64_t Fnv(uint64_t hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    return hash;
}

constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;

} // namespace

PointRecorder::PointRecorder()
{
    Recorded().clear();
    Recorded().reserve(4000);
    PatchPointObserver = Record;
}

PointRecorder::~PointRecorder() { PatchPointObserver = nullptr; }

const std::vector<EvaluatedPoint>& PointRecorder::Points() const { return Recorded(); }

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
        const double values[5] = {p.u, p.v, p.P.X, p.P.Y, p.P.Z};
        hash = Fnv(hash, values, sizeof values);
    }
    return hash;
}

PanelTest::PanelTest()
{
    InitFPU();
    application = std::make_unique<TApplication>();
    application->CreateForm(Control_Panel);
}

void PanelTest::SetInputs(const char* x1, const char* x2, const char* y1, const char* alfa, const char* beta)
{
    Control_Panel->EditX1->SetText(x1);
    Control_Panel->EditX2->SetText(x2);
    Control_Panel->EditY1->SetText(y1);
    Control_Panel->SpinEditAlfa->SetTextQuietly(alfa);
    Control_Panel->SpinEditBeta->SetTextQuietly(beta);
}
