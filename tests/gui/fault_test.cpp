// Floating-point faults of a drawing: the report, the state the program keeps, what the view shows.
#include "qt_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <cfenv>
#include <cstdint>

namespace {

// Returns the floating-point unit's control state: the x87 control word on x86, the rounding
// mode elsewhere (ARM64 has no x87).
int FpuControl()
{
#if defined(__x86_64__) || defined(__i386__)
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
#else
    return std::fegetround();
#endif
}

// Leaves the floating-point unit as a careless dialog might: the x87 in single precision, or
// rounding toward zero.
void SpoilFpuControl()
{
#if defined(__x86_64__) || defined(__i386__)
    const uint16_t single = 0x007F;
    asm volatile("fldcw %0" : : "m"(single));
#else
    std::fesetround(FE_TOWARDZERO);
#endif
}

// Returns the view window as Qt shows it: its stored copy, flushed on an expose.
QImage StoredView()
{
    QWidget* view = dynamic_cast<QWidget*>(Draw3D->Peer());
    const auto* stored = dynamic_cast<const QImage*>(view->backingStore()->paintDevice());
    return stored ? *stored : QImage();
}

// Tells the view window that the window system uncovered all of it, as X11 does.
void ExposeView()
{
    QWindow* window = dynamic_cast<QWidget*>(Draw3D->Peer())->windowHandle();
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
    QGuiApplication::sendEvent(window, &expose);
}

TEST_F(QtPanel, EqualSideBoundsGiveTheBottomBoundAndStartReportsTheDivision)
{
    Retype(Control_Panel->EditX2, "-3");
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->EditY2), "-2.00");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(reports, std::vector<std::string>{"Patchjoin: Floating point division by zero."});
    EXPECT_TRUE(log.paints.empty()) << "a failed drawing is not shown";

    Retype(Control_Panel->EditX2, "3");
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    EXPECT_EQ(log.Alfas(), std::vector<double>{35}) << "the panel keeps working after the fault";
    EXPECT_EQ(reports.size(), 1u);
}

// The real report: a modal box with the error icon, one OK button, the title as caption.
TEST_F(QtPanel, WithoutAReporterAFaultShowsTheMessageBox)
{
    backend.SetReporter(nullptr);
    Retype(Control_Panel->EditX1, "3");
    std::string seen;
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return modal ? void(modal->close()) : void();
        seen = box->windowTitle().toStdString() + "|" + box->text().toStdString() + "|" +
               std::to_string(box->icon() == QMessageBox::Critical) + std::to_string(box->standardButtons() == QMessageBox::Ok) +
               std::to_string(box->windowModality() == Qt::ApplicationModal);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(seen, "Patchjoin|Floating point division by zero.|111");
}

TEST_F(QtPanel, AReportLeavesTheFloatingPointUnitAsAtStartUp)
{
    const int atStartUp = FpuControl();
    backend.SetReporter([](const std::string&, const std::string&) { SpoilFpuControl(); });
    Retype(Control_Panel->EditX1, "3");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_EQ(FpuControl(), atStartUp);
}

// Held arrow under a fault: the repeat stops and the arrow is up before the box opens, and
// the mouse still held down over the arrow steps no more; only a new press does.
TEST_F(QtPanel, AFaultWhileAnArrowIsHeldGivesOneBoxAndOnlyANewPressStepsAgain)
{
    Retype(Control_Panel->EditX2, "-3"); // X1 = X2: every drawing divides by zero
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    TSpinEditWidget* alfa = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer());
    QToolButton* up = alfa->UpButton();
    std::vector<std::string> atReport; // arrow down, timer running, when each box opens
    backend.SetReporter([&](const std::string&, const std::string& message) {
        reports.push_back(message);
        atReport.push_back(std::to_string(up->isDown()) + std::to_string(alfa->Repeating()));
    });
    QTest::mousePress(up, Qt::LeftButton);
    const QPointF inside(up->width() / 2.0, up->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, inside, up->mapToGlobal(inside), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(up, &move);
    EXPECT_EQ(atReport, std::vector<std::string>{"00"});
    EXPECT_FALSE(alfa->Repeating());
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "35") << "the failed step changed the angle";

    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(atReport, (std::vector<std::string>{"00", "00"}));
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "40");
    EXPECT_TRUE(log.paints.empty()) << "a failed drawing is not shown";
}

// A fault right after the clearing leaves a white bitmap on screen only when something repaints.
TEST_F(QtPanel, AnExposeShowsTheBitmapAsFarAsItWasDrawnAndWritingAloneShowsNothing)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    Retype(Control_Panel->EditX2, "-3"); // X1 = X2
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    QApplication::processEvents();
    EXPECT_GT(DifferingFromBitmap(StoredView(), 1), 1000) << "the old picture stays until something repaints";
    ExposeView();
    EXPECT_EQ(DifferingFromBitmap(StoredView(), 1), 0) << "the expose shows the white bitmap";

    Retype(Control_Panel->EditX2, "3");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ExposeView();
    EXPECT_EQ(DifferingFromBitmap(StoredView(), 1), 0) << "a good drawing afterwards shows its picture";
    EXPECT_EQ(log.paints.size(), 4u) << "the two drawings' repaints and the two exposes'";
}

} // namespace
