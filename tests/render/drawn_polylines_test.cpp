// The record of the drawn polylines, watching a view whose picture plane is the
// model's xy-plane and whose window is the image itself: model point (x, y, z)
// has the unrounded pixel place (x, 505 - y).
#include "Outputs/DrawnPolylines.h"

#include "test_support.h"

namespace {

// A vertex's place; every place in these cases is exact as a double.
struct Place {
    double X, Y;
    bool operator==(const Place&) const = default;
};

struct PolylinesCase {
    const char* name;
    std::vector<std::vector<TPoint3D>> polylines; // drawn one after the other
    std::vector<std::vector<Place>> runs;         // what the record holds
    bool faults;
};

class RecordedRuns : public ::testing::TestWithParam<PolylinesCase> {
protected:
    RecordedRuns()
    {
        MakePlainView(view);
        view.SetObserver(&record);
    }
    // Draws one polyline in blue; returns whether its mapping faulted.
    bool Draw(const std::vector<TPoint3D>& points)
    {
        std::copy(points.begin(), points.end(), view.LinePoints);
        try {
            view.Polyline3D(view.LinePoints, static_cast<uint16_t>(points.size()), 0, 0, 200);
        } catch (const EMathError&) {
            return true;
        }
        return false;
    }
    TDraw3D view;
    TDrawnPolylines record;
};

TEST_P(RecordedRuns, HoldExactlyTheDrawnSegmentsBrokenWhereOneIsLeftOut)
{
    bool faulted = false;
    for (const auto& points : GetParam().polylines) faulted = Draw(points) || faulted;
    EXPECT_EQ(faulted, GetParam().faults);
    std::vector<std::vector<Place>> runs;
    for (const TDrawnPolyline& line : record.Polylines()) {
        EXPECT_EQ(Rgb(line.R, line.G, line.B), Rgb(0, 0, 200));
        runs.emplace_back();
        for (const TPixelPlace& v : line.vertices) runs.back().push_back({StoreDouble(v.X), StoreDouble(v.Y)});
    }
    EXPECT_EQ(runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordedRuns,
    ::testing::Values(
        PolylinesCase{"AllInside", {{{10, 10, 0}, {20, 20, 5}, {30.25, 10, 0}}}, {{{10, 495}, {20, 485}, {30.25, 495}}}, false},
        PolylinesCase{"InnerPointOutside",
                      {{{10, 10, 0}, {20, 20, 0}, {600, 20, 0}, {30, 30, 0}, {40, 40, 0}}},
                      {{{10, 495}, {20, 485}}, {{30, 475}, {40, 465}}}, false},
        PolylinesCase{"FirstPointOutside", {{{-5, 10, 0}, {20, 20, 0}, {30, 30, 0}}}, {{{20, 485}, {30, 475}}}, false},
        PolylinesCase{"LastPointBelowTheImage", {{{10, 10, 0}, {20, 20, 0}, {30, -1, 0}}}, {{{10, 495}, {20, 485}}}, false},
        PolylinesCase{"NoneDrawn", {{{-5, 10, 0}, {600, 20, 0}}}, {}, false},
        PolylinesCase{"SecondPolylineStartsWhereTheFirstEnds",
                      {{{10, 10, 0}, {20, 20, 0}}, {{20, 20, 0}, {30, 30, 0}}},
                      {{{10, 495}, {20, 485}}, {{20, 485}, {30, 475}}}, false},
        PolylinesCase{"FaultEndsTheRun", {{{10, 10, 0}, {20, 20, 0}, {30, 30, 0}, {1e300, 20, 0}, {40, 40, 0}}},
                      {{{10, 495}, {20, 485}, {30, 475}}}, true}),
    [](const ::testing::TestParamInfo<PolylinesCase>& info) { return std::string(info.param.name); });

} // namespace
