// What drawings keep for the next changes nothing anyone can see: each sequence of gestures runs
// twice, once with the kept results and once drawing everything from scratch at every step, and
// after every step the picture, everything the drawing showed its observer (every point
// evaluated, every segment mapped), the error boxes and the files written are the same bytes.
#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/KeptPatches.h"
#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/ContinuityLab.h"
#include "Interaction/Document.h"
#include "Outputs/PictureFormat.h"
#include "Overlays/NetOverlay.h"
#include "Overlays/SeamOverlay.h"
#include "platform/arith.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything a drawing shows its observer, as bytes: each point with its parameters, each
// polyline's start, each segment's ends before rounding and whether it is drawn.
class TRecorder : public TDrawObserver {
public:
    std::string Bytes;
    void PointEvaluated(const TPoint3D& P, double u, double v) override
    {
        Bytes += 'P';
        Add(P.X), Add(P.Y), Add(P.Z), Add(u), Add(v);
    }
    void PolylineStarted(uint16_t count, uint8_t r, uint8_t g, uint8_t b) override
    {
        Bytes += 'L';
        Add(count), Add(r), Add(g), Add(b);
    }
    void SegmentMapped(const TPixelPlace& from, const TPixelPlace& to, bool drawn, uint8_t r, uint8_t g, uint8_t b) override
    {
        Bytes += 'S';
        AddExtended(from.X), AddExtended(from.Y), AddExtended(to.X), AddExtended(to.Y), Add(drawn), Add(r), Add(g), Add(b);
    }

private:
    void AddExtended(Extended x)
    {
        const ExtendedImage m = ImageOf(x);
        Add(m.negative), Add(m.significand), Add(m.biasedExponent);
    }
    template <class T> void Add(const T& value)
    {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        Bytes.append(bytes, sizeof value);
    }
};

// Returns a net of rows x columns points over about the default view, with a wave in Z.
TNet WaveNet(int rows, int columns)
{
    TNet net(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Integer arithmetic on exact doubles: no library function between builds.
            const int wave = ((r * 7 + c * 5) % 11) - 5;
            net.At(r, c) = {-300.0 + 60 * r, -250.0 + 55 * c, 12.5 * wave};
        }
    return net;
}

// The program on the recording window system, its drawings watched, keeping or not.
class TSession {
public:
    explicit TSession(bool keeping)
    {
        InitFPU();
        application.SetBackend(&backend);
        application.CreateForm(Control_Panel);
        document = std::make_unique<TDocument>(*Control_Panel, *Draw3D);
        G().SetKeeping(keeping);
        Draw3D->SetObserver(&recorder);
    }
    ~TSession()
    {
        Draw3D->SetObserver(nullptr);
        document.reset();
        application.DestroyForms();
        Control_Panel = nullptr;
        Draw3D = nullptr;
    }
    TDocument& G() { return *document; }
    TImage& Image() { return *Draw3D->Image; }
    // Chooses the menu's item with this caption, as the user does after a right click.
    void Choose(const std::string& caption)
    {
        Image().ContextPopup(10, 10);
        const int index = G().Commands().Menu().IndexOf(caption);
        ASSERT_GE(index, 0) << caption;
        G().Commands().Menu().Choose(index);
    }
    // Drags with the left button from (x0, y0) through (x1, y1) to (x2, y2).
    void Drag(double x0, double y0, double x1, double y1, double x2, double y2)
    {
        Image().MouseDown(TMouseButton::mbLeft, {}, x0, y0);
        Image().MouseMove({}, x1, y1);
        Image().MouseMove({}, x2, y2);
        Image().MouseUp(TMouseButton::mbLeft, {}, x2, y2);
    }
    // Drags net point (r, c) by (dx, dy) pixels in two moves (the net shown).
    void DragPoint(int r, int c, double dx, double dy)
    {
        TPixelPlace place;
        ASSERT_TRUE(NetPointPlace(*Draw3D, G().Net().At(r, c), place)) << r << "," << c;
        const double x = StoreDouble(place.X), y = StoreDouble(place.Y);
        Drag(x, y, x + dx / 2, y + dy / 2, x + dx, y + dy);
    }
    // Loads net as the open dialog hands over a chosen file.
    void Load(const TNet& net)
    {
        backend.fileToOpen = TChosenFile{"chosen.cpt", "", NetText(net)};
        Choose(kLoadNetCaption);
    }
    // Returns what the step showed: the picture, what the drawings showed the observer and the
    // window system's calls (the error boxes among them) since the last step, then forgets them.
    std::string Shown()
    {
        const TBitmap& b = Image().Bitmap();
        std::string shown;
        for (int r = 0; r < b.Height(); ++r) shown.append(reinterpret_cast<const char*>(b.ScanLine(r)), 3 * b.Width());
        shown += recorder.Bytes;
        for (const std::string& call : backend.calls) shown += call + "\n";
        recorder.Bytes.clear();
        backend.calls.clear();
        return shown;
    }

    RecordingBackend backend;
    TApplication application;
    std::unique_ptr<TDocument> document;
    TRecorder recorder;
};

struct TStep {
    const char* name;
    std::function<void(TSession&)> run;
};

const TStep kStart{"Start", [](TSession&) { Control_Panel->Start_Button->Click(); }};
const TStep kTurn{"turn", [](TSession& s) { s.Drag(60, 60, 75, 62, 90, 70); }};
const TStep kTurnBack{"turn back", [](TSession& s) { s.Drag(90, 70, 70, 65, 60, 60); }};
const TStep kZoomIn{"zoom in", [](TSession& s) { s.Image().MouseWheel(240, {}, 200, 220); }};
const TStep kZoomOut{"zoom out", [](TSession& s) { s.Image().MouseWheel(-360, {}, 300, 260); }};
const TStep kShowNet{"Show control net", [](TSession& s) { s.Choose(kShowNetCaption); }};
const TStep kShowSeam{"Show seam", [](TSession& s) { s.Choose(kShowSeamCaption); }};
const TStep kFit{"Fit view", [](TSession& s) { s.Choose(kFitViewCaption); }};
const TStep kUndo{"Undo", [](TSession& s) { s.Choose(kUndoCaption); }};
const TStep kRedo{"Redo", [](TSession& s) { s.Choose(kRedoCaption); }};
const TStep kLoadWave{"load a 7 x 8 net", [](TSession& s) { s.Load(WaveNet(7, 8)); }};
const TStep kLoadOther{"load a 5 x 9 net", [](TSession& s) { s.Load(WaveNet(5, 9)); }};
// So far in that the picture's pixels leave the 32-bit integers: the drawing faults at the first
// segment that reaches so far, the patches before it drawn; and back out again.
const TStep kZoomFarIn{"zoom far in", [](TSession& s) { s.Image().MouseWheel(120 * 90, {}, 250, 250); }};
const TStep kZoomFarOut{"zoom far out", [](TSession& s) { s.Image().MouseWheel(-120 * 90, {}, 250, 250); }};
// A point dragged so far that its patches' pixels leave the 32-bit integers.
const TStep kDragFar{"drag point (3, 3) far away", [](TSession& s) { s.DragPoint(3, 3, 4e9, 0); }};
const TStep kDragMiddle{"drag point (3, 3)", [](TSession& s) { s.DragPoint(3, 3, 14, -9); }};
const TStep kDragEdge{"drag point (0, 1)", [](TSession& s) { s.DragPoint(0, 1, -6, 11); }};
const TStep kDragDesign{"drag point (2, 1)", [](TSession& s) { s.DragPoint(2, 1, 20, 8); }};

// A click on the first pixel of the seams' green: chooses that seam, or lets the chosen one go.
const TStep kClickSeam{"click a seam", [](TSession& s) {
                           const TBitmap& b = s.Image().Bitmap();
                           for (int y = 0; y < b.Height(); ++y)
                               for (int x = 0; x < b.Width(); ++x) {
                                   const uint8_t* p = b.ScanLine(y) + 3 * x;
                                   if (p[0] == kSeamColour.B && p[1] == kSeamColour.G && p[2] == kSeamColour.R) {
                                       s.Image().MouseDown(TMouseButton::mbLeft, {}, x, y);
                                       s.Image().MouseUp(TMouseButton::mbLeft, {}, x, y);
                                       return;
                                   }
                               }
                           ADD_FAILURE() << "no seam shown";
                       }};
const TStep kBreak{"break the join", [](TSession& s) {
                       TBreakSettings kink;
                       kink.Kink = 10;
                       s.G().Lab().Break(kink);
                       Control_Panel->Start_Button->Click();
                   }};
// The break's settings changed as a slider would, each drawn: the kept seams must not hand back
// the combs of the patch broken before.
TStep BreakStep(const char* name, double TBreakSettings::*setting, double value)
{
    return {name, [setting, value](TSession& s) {
                TBreakSettings settings = s.G().Lab().Broken().value_or(TBreakSettings{});
                settings.*setting = value;
                s.G().Lab().Break(settings);
                Control_Panel->Start_Button->Click();
            }};
}
const TStep kGapSmall = BreakStep("gap 0.2", &TBreakSettings::Gap, 0.2);
const TStep kGapLarge = BreakStep("gap -0.6", &TBreakSettings::Gap, -0.6);
const TStep kBendSome = BreakStep("bend 0.5", &TBreakSettings::Bend, 0.5);
const TStep kSpeedUp = BreakStep("speed 2", &TBreakSettings::Speed, 2);
const TStep kGapNone = BreakStep("gap 0", &TBreakSettings::Gap, 0);
// The combs scaled up until most hairs reach their cut, and down again, by the typed keys > and <,
// each drawn.
const TStep kLongerCombs{"Longer combs, four times", [](TSession& s) {
                             for (int n = 0; n < 4; ++n) s.G().Commands().KeyTyped(U'>');
                         }};
const TStep kShorterCombs{"Shorter combs, twice", [](TSession& s) {
                              for (int n = 0; n < 2; ++n) s.G().Commands().KeyTyped(U'<');
                          }};
const TStep kJoin{"join again", [](TSession& s) {
                      s.G().Lab().Break(std::nullopt);
                      Control_Panel->Start_Button->Click();
                  }};

struct TSequence {
    const char* name;
    const char* why;
    std::vector<TStep> steps;
};

const std::vector<TSequence> kSequences = {
    {"turns and zooms", "only the projection, the mapping and the rasterising change: every point kept",
     {kStart, kTurn, kTurnBack, kZoomIn, kTurn, kZoomOut, kTurnBack}},
    {"point drags, undo and redo", "a moved point changes at most 16 patches; undo brings back nets kept before",
     {kStart, kLoadWave, kShowNet, kFit, kDragMiddle, kDragMiddle, kDragEdge, kTurn, kUndo, kUndo, kRedo, kTurn, kRedo}},
    {"the design net's point", "two patches over one shifted net: the second patch's points keyed by its own net",
     {kStart, kShowNet, kFit, kDragDesign, kTurn, kUndo, kTurn}},
    {"loads", "a net of another size drops everything kept; loading back the same net finds it again",
     {kStart, kLoadWave, kTurn, kLoadOther, kTurn, kUndo, kZoomIn, kRedo, kLoadWave, kTurn}},
    {"Show seam on and off", "the seams kept with their net while it is unchanged, made anew when a point moves",
     {kStart, kLoadWave, kShowSeam, kTurn, kShowNet, kFit, kDragMiddle, kTurn, kShowSeam, kTurn, kShowSeam, kUndo}},
    {"a fault mid-way", "a drawing that faults keeps nothing of the patch it faults in: the same box and picture each time",
     {kStart, kLoadWave, kTurn, kZoomFarIn, kTurnBack, kShowSeam, kZoomFarOut, kTurn, kShowNet, kDragFar, kTurnBack, kZoomFarOut, kUndo, kZoomFarIn}},
    {"the continuity lab", "a chosen seam is drawn alone with combs, a broken patch in place of the net's",
     {kStart, kLoadWave, kShowSeam, kClickSeam, kTurn, kBreak, kTurnBack, kShowNet, kFit, kDragMiddle, kJoin, kClickSeam, kTurn}},
    {"comb scales and turns", "the hairs' lengths, their typical one and their cuts are worked out again each drawing, from the hairs kept",
     {kStart, kLoadWave, kShowSeam, kTurn, kLongerCombs, kTurnBack, kZoomIn, kClickSeam, kLongerCombs, kTurn, kShorterCombs,
      kBreak, kTurnBack, kClickSeam, kShorterCombs, kZoomFarIn, kTurn, kZoomFarOut, kShowSeam, kTurn, kShowSeam}},
    {"a break moved slider by slider", "the broken patch's combs and boundaries measured anew each drawing, the net's kept",
     {kStart, kLoadWave, kShowSeam, kGapSmall, kTurn, kGapLarge, kBendSome, kClickSeam, kSpeedUp, kGapNone, kTurnBack, kUndo,
      kJoin, kGapSmall, kClickSeam, kTurn}},
    {"point drags with Show seam", "a moved point changes the seams of at most 16 patches: the others' boundaries and hairs stay kept",
     {kStart, kLoadWave, kShowNet, kFit, kShowSeam, kDragMiddle, kTurn, kDragEdge, kUndo, kDragMiddle, kUndo, kRedo, kClickSeam,
      kDragMiddle, kTurnBack, kClickSeam, kDragFar, kUndo, kLoadOther, kDragEdge}},
    {"the angle that faults", "the horizontal angle 360 faults before any patch is drawn, every time",
     {kStart, kLoadWave, kTurn, kTurn, kShowSeam, kTurnBack, kTurnBack}},
};

// Returns what each step of sequence showed, keeping or drawing from scratch.
std::vector<std::string> RunSequence(const TSequence& sequence, bool keeping)
{
    TSession session(keeping);
    std::vector<std::string> shown;
    for (const TStep& step : sequence.steps) {
        step.run(session);
        shown.push_back(session.Shown());
    }
    // The files the program writes of the last state, each drawn once more (or its fault).
    for (const char* format : {"bmp", "svg"}) {
        try {
            shown.push_back(session.G().Commands().PictureFile(*FormatNamed(format)));
        } catch (const EMathError& e) {
            InitFPU();
            shown.push_back(e.what());
        }
    }
    shown.push_back(NetText(session.G().Net()));
    return shown;
}

TEST(KeptDrawing, EveryStepShowsWhatADrawingFromScratchShows)
{
    for (const TSequence& sequence : kSequences) {
        const std::vector<std::string> kept = RunSequence(sequence, true), scratch = RunSequence(sequence, false);
        ASSERT_EQ(kept.size(), scratch.size());
        for (size_t n = 0; n < kept.size(); ++n) {
            const std::string step = n < sequence.steps.size() ? sequence.steps[n].name : "the files written";
            EXPECT_TRUE(kept[n] == scratch[n]) << sequence.name << " (" << sequence.why << "), step " << n + 1 << ": " << step;
        }
    }
}

// The faulting steps fault, with one box each, a picture drawn as far as the fault, and the next
// drawing is whole again (a drawing that reached its end comes with no box).
TEST(KeptDrawing, AFaultFromKeptPointsIsOneBoxAndTheNextDrawingIsRight)
{
    TSession session(true);
    for (const TStep& step : {kStart, kLoadWave, kTurn}) step.run(session);
    session.Shown();
    const auto boxes = [&] {
        int n = 0;
        for (const std::string& call : session.backend.calls) n += call.rfind("report ", 0) == 0;
        return n;
    };
    kZoomFarIn.run(session);
    EXPECT_EQ(boxes(), 1) << "zoomed far in, the drawing faults";
    const std::string faulted = session.Shown();
    kTurnBack.run(session);
    EXPECT_EQ(boxes(), 1) << "and from the points kept, faults again";
    session.Shown();
    kZoomFarOut.run(session);
    EXPECT_EQ(boxes(), 0) << "zoomed out again, it draws to its end";
    EXPECT_NE(faulted.substr(0, 500 * 505 * 3), session.Shown().substr(0, 500 * 505 * 3));
}

// What is kept stays within its bound: the points of the largest net's patches.
TEST(KeptDrawing, TheKeptPointsStayWithinTheBound)
{
    EXPECT_LE(TKeptPatches::kMostBytes, size_t{10} << 20);
    TKeptPatches kept;
    kept.FitTo(TNet(kMaxNetSize, kMaxNetSize));
    EXPECT_EQ(kept.Room(), TKeptPatches::kMostPatches);
    kept.FitTo(TNet(5, 4));
    EXPECT_EQ(kept.Room(), 2u);
}

} // namespace
