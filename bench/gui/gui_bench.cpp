// From a change of a spin edit, or a pointer move of a drag, to the repainted picture, on Qt's offscreen
// platform: each iteration presses Up or Down in SpinEditAlfa (or clicks one of
// its arrows), which steps the angle, redraws both patches and repaints the view
// before the key or the click returns; or moves the mouse over the picture in a drag. These draw
// from scratch, what drawings keep dropped before each step; those of the 32 x 32 net (841
// patches) take what the drawings keep, as the program does.
#include "ControlPanel/ControlPanel.h"
#include "Overlays/NetOverlay.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/arith.h"
#include "platform/qt/qtbackend.h"
#include "platform/qt/widgets.h"
#include "wave_net.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

void BM_SpinEditChangeToRepaintedImage(benchmark::State& state)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    TDocument document(*Control_Panel, *Draw3D);
    QApplication::processEvents();
    QLineEdit* editor = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->Editor();
    bool up = true;
    for (auto _ : state) {
        document.DropKept(); // each step draws from scratch
        QTest::keyClick(editor, up ? Qt::Key_Up : Qt::Key_Down);
        up = !up;
    }
    if (Control_Panel->SpinEditAlfa->Value() != 30 && Control_Panel->SpinEditAlfa->Value() != 35)
        state.SkipWithError("the key did not step the angle");
}
BENCHMARK(BM_SpinEditChangeToRepaintedImage)->Unit(benchmark::kMillisecond);

// The same through the arrows: the press's focus rule, the step, the hold and the release.
void BM_ArrowClickToRepaintedImage(benchmark::State& state)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    TDocument document(*Control_Panel, *Draw3D);
    QApplication::processEvents();
    auto* spin = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer());
    bool up = true;
    for (auto _ : state) {
        document.DropKept();
        QTest::mouseClick(up ? spin->UpButton() : spin->DownButton(), Qt::LeftButton);
        up = !up;
    }
    if (Control_Panel->SpinEditAlfa->Value() != 30 && Control_Panel->SpinEditAlfa->Value() != 35)
        state.SkipWithError("the arrow did not step the angle");
}
BENCHMARK(BM_ArrowClickToRepaintedImage)->Unit(benchmark::kMillisecond);

// A pointer move of a turning drag up to the repainted picture: both angles change, the patches
// are drawn once and the view repaints. The move enters where the backend passes it on, the
// picture's entry point, so the figure holds for every backend's share of the rule.
void BM_PointerMoveToRepaintedImage(benchmark::State& state)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    TDocument document(*Control_Panel, *Draw3D);
    QApplication::processEvents();
    TImage& image = *Draw3D->Image;
    image.MouseDown(TMouseButton::mbLeft, {}, 250, 250);
    bool out = true;
    for (auto _ : state) {
        document.DropKept();
        image.MouseMove({}, out ? 270 : 250, out ? 270 : 250);
        out = !out;
    }
    image.MouseUp(TMouseButton::mbLeft, {}, 250, 250);
    if (Control_Panel->SpinEditAlfa->Value() != 30 && Control_Panel->SpinEditAlfa->Value() != 20)
        state.SkipWithError("the drag did not turn the view");
}
BENCHMARK(BM_PointerMoveToRepaintedImage)->Unit(benchmark::kMillisecond);

// The same through Qt: a mouse move event to the picture's widget, which holds it until the
// events in hand are done and then passes it on; each move turns the view by one degree (2 pixels)
// and back.
void QtMouseMoves(benchmark::State& state, TShadeMode mode, bool wave)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    TDocument document(*Control_Panel, *Draw3D);
    TShadeSettings settings;
    settings.Mode = mode;
    document.Shading().SetSettings(settings);
    if (wave) document.SetNetQuietly(WaveNet10x10());
    QApplication::processEvents();
    QWidget* image = dynamic_cast<QWidget*>(Draw3D->Image->Peer());
    const QPointF press(250, 250);
    QMouseEvent down(QEvent::MouseButtonPress, press, image->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &down);
    bool right = true;
    for (auto _ : state) {
        document.DropKept();
        const QPointF at = press + QPointF(right ? 2 : 0, 0);
        QMouseEvent move(QEvent::MouseMove, at, image->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QApplication::processEvents();
        right = !right;
    }
    if (Control_Panel->SpinEditAlfa->Value() != 30 && Control_Panel->SpinEditAlfa->Value() != 29)
        state.SkipWithError("the move did not turn the view");
}

void BM_QtMouseMoveToRepaintedImage(benchmark::State& state)
{
    QtMouseMoves(state, TShadeMode::Wireframe, false);
}
BENCHMARK(BM_QtMouseMoveToRepaintedImage)->Unit(benchmark::kMillisecond);

// The program's windows with the 32 x 32 net (841 patches), fit and drawn, the net shown or not,
// the seams shown or not.
class TBigNetWindows {
public:
    TBigNetWindows(bool showNet, bool showSeam)
    {
        application_.SetBackend(&backend_);
        application_.CreateForm(Control_Panel);
        document_ = std::make_unique<TDocument>(*Control_Panel, *Draw3D);
        QApplication::processEvents();
        ShowWaveNet32x32(Gestures(), showNet, showSeam);
        QApplication::processEvents();
    }
    ~TBigNetWindows()
    {
        document_.reset();
        application_.DestroyForms();
    }
    TDocument& Gestures() { return *document_; }
    QWidget* Image() { return dynamic_cast<QWidget*>(Draw3D->Image->Peer()); }
    // Sends a mouse event of the left button to the picture at (x, y) and handles what it brings.
    void Send(QEvent::Type type, double x, double y)
    {
        const QPointF at(x, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, Image()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(Image(), &event);
        QApplication::processEvents();
    }

private:
    TQtBackend backend_;
    TApplication application_;
    std::unique_ptr<TDocument> document_;
};

// A Qt mouse move of a turning drag of the 32 x 32 net to the repainted picture: a degree and back.
void TurnMoves(benchmark::State& state, bool showSeam)
{
    TBigNetWindows windows(false, showSeam);
    windows.Send(QEvent::MouseButtonPress, 250, 250);
    bool right = true;
    for (auto _ : state) {
        windows.Send(QEvent::MouseMove, right ? 252 : 250, 250);
        right = !right;
    }
    windows.Send(QEvent::MouseButtonRelease, 250, 250);
}

void BM_Turn_32x32(benchmark::State& state) { TurnMoves(state, false); }
BENCHMARK(BM_Turn_32x32)->Unit(benchmark::kMillisecond);

// The same with Show seam.
void BM_Seam_32x32(benchmark::State& state) { TurnMoves(state, true); }
BENCHMARK(BM_Seam_32x32)->Unit(benchmark::kMillisecond);

// A Qt mouse move of a drag of one point of the 32 x 32 net (the net shown), 3 pixels and back.
void BM_Drag_32x32(benchmark::State& state)
{
    TBigNetWindows windows(true, false);
    const int row = kDraggedRow, column = kDraggedColumn;
    TPixelPlace place;
    if (!NetPointPlace(*Draw3D, windows.Gestures().Net().At(row, column), place)) {
        state.SkipWithError("the point lies outside the picture");
        return;
    }
    // Qt's events carry whole pixels here: the press lands within a pixel of the point.
    const double x = static_cast<int>(StoreDouble(place.X)), y = static_cast<int>(StoreDouble(place.Y));
    const TPoint3D before = windows.Gestures().Net().At(row, column);
    windows.Send(QEvent::MouseButtonPress, x, y);
    bool out = true;
    for (auto _ : state) {
        windows.Send(QEvent::MouseMove, x + (out ? 3 : 0), y);
        out = !out;
    }
    windows.Send(QEvent::MouseMove, x + 3, y);
    const TPoint3D after = windows.Gestures().Net().At(row, column);
    windows.Send(QEvent::MouseButtonRelease, x + 3, y);
    if (after.X == before.X && after.Y == before.Y && after.Z == before.Z) state.SkipWithError("the press did not grab the point");
}
BENCHMARK(BM_Drag_32x32)->Unit(benchmark::kMillisecond);

// A net file of a 32 x 32 net loaded, as the open dialog hands it over: read, fit, drawn and
// repainted. Two files by turns, so that each load brings a net other than the one shown.
void BM_Load_32x32(benchmark::State& state)
{
    TBigNetWindows windows(false, false);
    const TWaveNetFiles files("patchjoin-gui-bench-32x32");
    if (!files.Written()) {
        state.SkipWithError("cannot write the net files");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        windows.Gestures().Commands().OpenNet(files.File(n++));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Load_32x32)->Unit(benchmark::kMillisecond);

// The same in Zebra, of the design net and of the 10 x 10 wave (goals: 16 ms and 50 ms).
void BM_QtMouseMoveZebraDesign(benchmark::State& state)
{
    QtMouseMoves(state, TShadeMode::Zebra, false);
}
BENCHMARK(BM_QtMouseMoveZebraDesign)->Unit(benchmark::kMillisecond);

void BM_QtMouseMoveZebra10x10(benchmark::State& state)
{
    QtMouseMoves(state, TShadeMode::Zebra, true);
}
BENCHMARK(BM_QtMouseMoveZebra10x10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication qt(argc, argv);
    InitFPU();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
