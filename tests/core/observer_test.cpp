// What an observer of the drawing sees: points, polylines and mapped segments.
#include "test_support.h"

#include "ControlPanel/Surface.h"

namespace {

// One SegmentMapped call.
struct MappedSegment {
    TPixelPlace From, To;
    bool Drawn;
    Rgb Colour;
};

// One PolylineStarted call.
struct StartedPolyline {
    int Count;
    Rgb Colour;
};

class SegmentRecorder : public TDrawObserver {
public:
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override
    {
        polylines.push_back({Count, Rgb(R, G, B)});
    }
    void SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, bool Drawn, uint8_t R, uint8_t G,
                       uint8_t B) override
    {
        segments.push_back({From, To, Drawn, Rgb(R, G, B)});
    }
    std::vector<StartedPolyline> polylines;
    std::vector<MappedSegment> segments;
};

// A view where model point (x, y, z) has the unrounded pixel place (x, 505 - y).
class PlainView : public ::testing::Test {
protected:
    PlainView()
    {
        MakePlainView(view);
        view.SetObserver(&recorder);
    }
    TDraw3D view;
    SegmentRecorder recorder;
};

TEST_F(PlainView, SegmentEndsAreSeenBeforeRoundingAndDrawnRounded)
{
    view.Segment3D({2.5, 0.5, 7}, {3.5, 1.5, -7}, 200, 0, 0);
    ASSERT_EQ(recorder.segments.size(), 1u);
    const MappedSegment& s = recorder.segments[0];
    EXPECT_EQ(s.From.X, 2.5);
    EXPECT_EQ(s.From.Y, 504.5);
    EXPECT_EQ(s.To.X, 3.5);
    EXPECT_EQ(s.To.Y, 503.5);
    EXPECT_EQ(s.Colour, Rgb(200, 0, 0));
    // Halves go to the even pixel: (2, 504) and (4, 504), joined along row 504.
    const std::map<Rgb, int> colours = ColourCounts(view.Image->Bitmap());
    EXPECT_EQ(colours.at(Rgb(200, 0, 0)), 3);
    for (int column = 2; column <= 4; ++column) EXPECT_EQ(view.Image->Bitmap().ScanLine(504)[3 * column + 2], 200);
}

// A segment that faults in its mapping is not reported; the one before it is.
TEST_F(PlainView, ASegmentThatFaultsIsNotSeen)
{
    view.LinePoints[0] = {10, 10, 0};
    view.LinePoints[1] = {20, 20, 0};
    view.LinePoints[2] = {1e300, 20, 0};
    EXPECT_THROW(view.Polyline3D(view.LinePoints, 3, 0, 0, 200), EMathError);
    ASSERT_EQ(recorder.polylines.size(), 1u);
    EXPECT_EQ(recorder.polylines[0].Count, 3);
    ASSERT_EQ(recorder.segments.size(), 1u);
    EXPECT_EQ(recorder.segments[0].To.X, 20.0);
}

struct EndsCase {
    const char* name;
    TPoint3D from, to; // model points, placed at (x, 505 - y)
    bool drawn;
};

class SegmentEnds : public PlainView, public ::testing::WithParamInterface<EndsCase> {};

// The observer is told what the rasteriser does: it draws a segment only when both
// rounded ends are pixels of the image, and then at least one pixel.
TEST_P(SegmentEnds, TellWhetherTheSegmentIsDrawn)
{
    view.LinePoints[0] = GetParam().from;
    view.LinePoints[1] = GetParam().to;
    view.Polyline3D(view.LinePoints, 2, 0, 0, 200);
    ASSERT_EQ(recorder.segments.size(), 1u);
    EXPECT_EQ(recorder.segments[0].Drawn, GetParam().drawn);
    const std::map<Rgb, int> colours = ColourCounts(view.Image->Bitmap());
    EXPECT_EQ(colours.count(Rgb(0, 0, 200)) == 1, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentEnds,
    ::testing::Values(EndsCase{"Inside", {10, 10, 0}, {20, 30, 0}, true},
                      EndsCase{"CornerPixels", {0, 505, 0}, {499, 1, 0}, true},
                      EndsCase{"LeftEndOutside", {-1, 10, 0}, {20, 30, 0}, false},
                      EndsCase{"RightEndOneColumnOut", {10, 10, 0}, {500, 30, 0}, false},
                      EndsCase{"BelowTheLastRow", {10, 0, 0}, {20, 30, 0}, false},
                      EndsCase{"AboveTheFirstRow", {10, 10, 0}, {20, 505.6, 0}, false},
                      EndsCase{"HalfAPixelOutRoundsIn", {-0.5, 10, 0}, {20, 30, 0}, true}),
    [](const ::testing::TestParamInfo<EndsCase>& info) { return std::string(info.param.name); });

TEST_F(PlainView, EveryPolylineIsSeenEvenWithoutSegments)
{
    view.Polyline3D(view.LinePoints, 0, 1, 2, 3);
    view.Polyline3D(view.LinePoints, 1, 4, 5, 6);
    ASSERT_EQ(recorder.polylines.size(), 2u);
    EXPECT_EQ(recorder.polylines[1].Count, 1);
    EXPECT_EQ(recorder.polylines[1].Colour, Rgb(4, 5, 6));
    EXPECT_TRUE(recorder.segments.empty());
}

class ObservedDrawing : public PanelTest {
protected:
    ObservedDrawing() { program.View().SetObserver(&recorder); }
    ~ObservedDrawing() override { program.View().SetObserver(nullptr); }
    SegmentRecorder recorder;
};

// The default picture: 42 blue then 42 red isolines of 21 points, each a chain of 20
// segments whose inner ends are the same places bit for bit, all rounding to the
// pixels that the screen mapping gives for the projected points.
TEST_F(ObservedDrawing, SeesTheIsolinesAsChainsOfMappedSegments)
{
    ASSERT_EQ(program.ClickStart(), "");
    ASSERT_EQ(recorder.polylines.size(), 84u);
    ASSERT_EQ(recorder.segments.size(), 84u * 20);
    for (size_t line = 0; line < 84; ++line) {
        const Rgb colour = line < 42 ? Rgb(0, 0, 200) : Rgb(200, 0, 0);
        EXPECT_EQ(recorder.polylines[line].Count, 21);
        EXPECT_EQ(recorder.polylines[line].Colour, colour);
        for (size_t k = 0; k < 20; ++k) {
            const MappedSegment& s = recorder.segments[line * 20 + k];
            ASSERT_EQ(s.Colour, colour);
            if (k > 0) {
                const MappedSegment& before = recorder.segments[line * 20 + k - 1];
                ASSERT_EQ(s.From.X, before.To.X) << line << " " << k;
                ASSERT_EQ(s.From.Y, before.To.Y) << line << " " << k;
            }
        }
    }
    // The red patch's last isoline ends at its far corner.
    const TPoint2D corner = program.View().Project({3.7037037037037037, 3.8580246913580245, 0.17746913580246912});
    const TPixelPlace& end = recorder.segments.back().To;
    EXPECT_NEAR(static_cast<double>(end.X), program.View().ScaleX * corner.X + program.View().ShiftX, 1e-9);
    EXPECT_NEAR(static_cast<double>(end.Y), program.View().ShiftY - program.View().ScaleY * corner.Y, 1e-9);
}

// Watching changes nothing: the picture is the same with and without an observer.
TEST_F(ObservedDrawing, LeavesThePictureAsItIs)
{
    ASSERT_EQ(program.ClickStart(), "");
    const uint64_t watched = PictureHash(Picture());
    program.View().SetObserver(nullptr);
    ASSERT_EQ(program.ClickStart(), "");
    EXPECT_EQ(PictureHash(Picture()), watched);
}

} // namespace
