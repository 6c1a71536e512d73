// From a change of a spin edit, or a pointer move of a drag, to the repainted picture, on Qt's offscreen
// platform: each iteration presses Up or Down in SpinEditAlfa (or clicks one of
// its arrows), which steps the angle, redraws both patches and repaints the view
// before the key or the click returns; or moves the mouse over the picture in a drag.
#include "ControlPanel/ControlPanel.h"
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
