// The two windows on Qt's offscreen platform, driven with key and mouse events
// as a user drives them.
#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "platform/qt/qtbackend.h"
#include "platform/qt/widgets.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWindow>
#include <QBackingStore>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace {

// Records every paint of the view's image: the angles and EditY2 as they were then.
class PaintLog : public QObject {
public:
    // A snapshot by value at the moment of painting, so later changes of the angles or of EditY2
    // do not alter it.
    struct Paint {
        double alfa, beta;
        std::string editY2;
    };
    std::vector<Paint> paints;
    // One entry for each paint in order, repeats included, so a test checks the number of drawings
    // together with their angles.
    std::vector<double> Alfas() const
    {
        std::vector<double> result;
        for (const auto& p : paints) result.push_back(p.alfa);
        return result;
    }

protected:
    // Qt calls the filter before the widget gets the event; false passes the paint on, so the
    // picture still appears.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) paints.push_back({Alfa, Beta, Control_Panel->EditY2->Text()});
        return false;
    }
};

// Stores the x87 control word, which holds precision, rounding and the exception masks. fnstcw
// exists on x86 only.
uint16_t FpuControlWord()
{
    uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

// Creates both windows for each test with the program's outer ends replaced: reports and beeps are
// collected and halting does nothing. The helpers then send mouse and key events to the Qt widgets
// behind the controls and read back what these show. Members are destroyed in reverse order, so
// the log goes first and the backend outlives the application that was given its address.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before CreateForm, so that a fault during creation would land in the list and not
        // open a modal box.
        backend.SetReporter([this](const std::string& title, const std::string& message) {
            reports.push_back(title + ": " + message);
        });
        backend.SetBeeper([this] { ++beeps; });
        application.SetHalter([] {}); // a click on Exit must not end the test program
        application.SetBackend(&backend);
        // Creates the view as well, so Draw3D can be used only from here on.
        application.CreateForm(Control_Panel);
        QWidget* panel = Widget(Control_Panel);
        QApplication::setActiveWindow(panel);
        // Qt gives the keyboard focus only inside an active window, which the tests of leaving an
        // edit rely on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        // Lets the paints of start-up pass before the log is attached, so that it begins empty.
        QApplication::processEvents();
        // Attached to the image and not to the window, so paints of the window's other parts are
        // not recorded.
        Widget(Draw3D->Image)->installEventFilter(&log);
    }

    static QWidget* Widget(TControl* control) { return dynamic_cast<QWidget*>(control->Peer()); }
    static QLineEdit* Editor(TSpinEdit* spin) { return dynamic_cast<TSpinEditWidget*>(spin->Peer())->Editor(); }
    // A spin edit's peer is a compound widget whose inner editor takes the clicks and keys; for
    // other controls the target is the peer itself.
    static QWidget* FocusTarget(TControl* control)
    {
        auto* spin = dynamic_cast<TSpinEdit*>(control);
        return spin ? Editor(spin) : Widget(control);
    }
    // Clicks the control with the mouse, as the user gives it the focus.
    static void Click(TControl* control) { QTest::mouseClick(FocusTarget(control), Qt::LeftButton); }
    // Replaces the whole text of an edit by typing, after clicking into it.
    static void Retype(TControl* control, const char* text)
    {
        Click(control);
        QTest::keyClick(FocusTarget(control), Qt::Key_A, Qt::ControlModifier);
        // The first character replaces the selection and each one is a key event of its own: 120
        // passes through 1, 12 and 120.
        QTest::keyClicks(FocusTarget(control), text);
    }
    static void Key(TControl* control, Qt::Key key) { QTest::keyClick(FocusTarget(control), key); }
    // Reads the Qt widget and not the control, so it proves what the user sees. The control has to
    // be a spin edit or a line edit, as the cast's result is used unchecked.
    static std::string Shown(TControl* control)
    {
        if (auto* spin = dynamic_cast<TSpinEdit*>(control)) return Editor(spin)->text().toStdString();
        return dynamic_cast<QLineEdit*>(Widget(control))->text().toStdString();
    }

    TQtBackend backend;
    TApplication application;
    std::vector<std::string> reports;
    int beeps = 0;
    PaintLog log;
};

TEST_F(PanelTest, EditY2ShowsTheInitialTextUntilTheFocusFirstLeavesAWindowEdit)
{
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4");
    Click(Control_Panel->EditX1);
    Key(Control_Panel->EditX1, Qt::Key_Return);
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "Enter does not leave the edit";
    QApplication::setActiveWindow(Widget(Draw3D));
    QApplication::setActiveWindow(Widget(Control_Panel));
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "switching windows does not leave the edit";
    Key(Control_Panel->EditX1, Qt::Key_Tab);
    // The top bound is Y1 + (X2 - X1) * height / width of the view: -2 + 6 * 505 / 500 = 4.06.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4.06");
    EXPECT_EQ(Control_Panel->EditY2->Text(), "4.06");
}

// Every way of moving the focus to another control of the panel leaves the edit; a static text takes no focus.
TEST_F(PanelTest, EveryFocusMoveInsideThePanelLeavesTheEdit)
{
    auto upArrow = [] { return dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->UpButton(); };
    // Exit comes last, as its click also hides the view; the fixture's empty halter lets the test
    // go on.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"Tab", [] { Key(Control_Panel->EditX1, Qt::Key_Tab); }},
        {"Shift+Tab", [] { QTest::keyClick(Widget(Control_Panel->EditX1), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click on an edit", [] { Click(Control_Panel->EditY1); }},
        {"click on a spin edit", [] { Click(Control_Panel->SpinEditBeta); }},
        {"click on a spin arrow", [&] { QTest::mouseClick(upArrow(), Qt::LeftButton); }},
        {"click on Exit", [] { Click(Control_Panel->Exit_Button); }},
    };
    for (const auto& [name, move] : moves) {
        Click(Control_Panel->EditX1);
        // Puts back a text that the recomputation does not give here, so an earlier move cannot
        // make a later one pass.
        Control_Panel->EditY2->SetText("4");
        QTest::mouseClick(Widget(Control_Panel->StaticText14), Qt::LeftButton);
        EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "a click on a static text";
        move();
        EXPECT_EQ(Shown(Control_Panel->EditY2), "4.06") << name;
    }
}

TEST_F(PanelTest, LeavingAnEditAfterTheViewWasResizedUsesTheNewClientSize)
{
    Widget(Draw3D)->move(10, 20); // as the user moves and resizes the window
    Widget(Draw3D)->resize(600, 400);
    // Handles what is still pending from the move and the resize before the control's values are
    // read.
    QApplication::processEvents();
    EXPECT_EQ(Widget(Draw3D)->pos(), QPoint(10, 20)) << "the window stays where the user put it";
    EXPECT_EQ(Draw3D->Left(), 10);
    Click(Control_Panel->EditX1);
    Key(Control_Panel->EditX1, Qt::Key_Tab);
    // The proportion is now 400 / 600, so the top bound is -2 + 6 * 400 / 600 = 2.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "2.00");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(Draw3D->Y2, 4.06) << "the drawing keeps the picture's own proportions";
}

TEST_F(PanelTest, LeavingAWindowEditDerivesTheTopBound)
{
    Retype(Control_Panel->EditX1, "3");
    Retype(Control_Panel->EditX2, "-3");
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    // The width is -6 here, so the top lies below the bottom: -2 - 6.06 = -8.06.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "-8.06");
    EXPECT_TRUE(log.paints.empty());
}

TEST_F(PanelTest, EqualSideBoundsGiveTheBottomBoundAndStartReportsTheDivision)
{
    Retype(Control_Panel->EditX2, "-3");
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    // Leaving the edit only multiplies by the zero width, -2 + 0 = -2; the division by it comes
    // with the drawing.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "-2.00");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(reports, std::vector<std::string>{"Patchjoin: Floating point division by zero."});
    EXPECT_TRUE(log.paints.empty()) << "a failed drawing is not shown";

    Retype(Control_Panel->EditX2, "3");
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    // The arrow key steps 30 to 35 and draws; the failed Start left no entry.
    EXPECT_EQ(log.Alfas(), std::vector<double>{35}) << "the panel keeps working after the fault";
    EXPECT_EQ(reports.size(), 1u);
}

// The real report: a modal box with the error icon, one OK button, the title as caption.
TEST_F(PanelTest, WithoutAReporterAFaultShowsTheMessageBox)
{
    backend.SetReporter(nullptr);
    Retype(Control_Panel->EditX1, "3");
    std::string seen;
    // Scheduled before the click, because the click does not return until the box is closed; the
    // timer fires in the box's own event loop.
    QTimer::singleShot(0, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Any other modal window is closed too, so that the test fails on the empty text and does
        // not hang.
        if (!box) return modal ? void(modal->close()) : void();
        seen = box->windowTitle().toStdString() + "|" + box->text().toStdString() + "|" +
               std::to_string(box->icon() == QMessageBox::Critical) + std::to_string(box->standardButtons() == QMessageBox::Ok) +
               std::to_string(box->windowModality() == Qt::ApplicationModal);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(seen, "Patchjoin|Floating point division by zero.|111");
}

TEST_F(PanelTest, AReportLeavesTheFloatingPointUnitAsAtStartUp)
{
    const uint16_t atStartUp = FpuControlWord();
    backend.SetReporter([](const std::string&, const std::string&) {
        // Precision bits 00 mean a 24-bit significand, with the exceptions masked.
        const uint16_t single = 0x007F; // what a careless dialog might leave behind
        asm volatile("fldcw %0" : : "m"(single));
    });
    Retype(Control_Panel->EditX1, "3");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    // Proves that the fault was reported, without which the comparison below would show nothing.
    EXPECT_EQ(application.FaultCount(), 1);
    EXPECT_EQ(FpuControlWord(), atStartUp);
}

TEST_F(PanelTest, TypingIntoTheSelectedAngleDrawsAtEveryCharacterAndLeavingLimitsIt)
{
    Retype(Control_Panel->SpinEditAlfa, "120");
    // The limits are not applied while typing: 120 is drawn as it is, and only leaving the edit
    // makes it 89 and draws once more.
    EXPECT_EQ(log.Alfas(), (std::vector<double>{1, 12, 120}));
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    EXPECT_EQ(log.Alfas(), (std::vector<double>{1, 12, 120, 89}));
    EXPECT_EQ(log.paints.back().beta, 20);
}

TEST_F(PanelTest, AnEmptyAngleDrawsWithOneAndStaysEmpty)
{
    Click(Control_Panel->SpinEditBeta);
    QTest::keyClick(Editor(Control_Panel->SpinEditBeta), Qt::Key_A, Qt::ControlModifier);
    Key(Control_Panel->SpinEditBeta, Qt::Key_Backspace);
    ASSERT_EQ(log.paints.size(), 1u);
    EXPECT_EQ(log.paints[0].beta, 1);
    Key(Control_Panel->SpinEditBeta, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->SpinEditBeta), "");
    // Leaving wrote no number into the empty edit, and nothing was drawn again.
    EXPECT_EQ(log.paints.size(), 1u);
}

TEST_F(PanelTest, StepsUpStopAt89WithoutDrawing)
{
    Retype(Control_Panel->SpinEditAlfa, "85");
    // Drops the paints of typing 8 and 85.
    log.paints.clear();
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    // The sum 85 + 5 = 90 is cut to 89; from there a further step up changes nothing and does not
    // draw.
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    QTest::mouseClick(dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    EXPECT_EQ(log.Alfas(), std::vector<double>{89});
    QTest::mouseClick(dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->DownButton(), Qt::LeftButton);
    // Down steps from the limited value, 89 - 5 = 84, not from 90.
    EXPECT_EQ(log.Alfas(), (std::vector<double>{89, 84}));
}

TEST_F(PanelTest, HoldingAnArrowRepeatsTheStepUntilReleased)
{
    TSpinEditWidget* alfa = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer());
    // Pressed without a release, so the repeat timer keeps running.
    QTest::mousePress(alfa->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "35") << "the press steps at once";
    EXPECT_TRUE(alfa->UpButton()->isDown());
    // qWaitFor runs the event loop while it waits, which the repeat timer needs to fire.
    EXPECT_TRUE(QTest::qWaitFor([] { return Shown(Control_Panel->SpinEditAlfa) == "45"; }, 10000));
    QTest::mouseRelease(alfa->UpButton(), Qt::LeftButton);
    EXPECT_FALSE(alfa->Repeating());
    EXPECT_FALSE(alfa->UpButton()->isDown());
    EXPECT_EQ(log.Alfas(), (std::vector<double>{35, 40, 45}));
}

// Held arrow under a fault: the repeat stops and the arrow is up before the box opens, and
// the mouse still held down over the arrow steps no more; only a new press does.
TEST_F(PanelTest, AFaultWhileAnArrowIsHeldGivesOneBoxAndOnlyANewPressStepsAgain)
{
    Retype(Control_Panel->EditX2, "-3"); // X1 = X2: every drawing divides by zero
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    TSpinEditWidget* alfa = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer());
    QToolButton* up = alfa->UpButton();
    std::vector<std::string> atReport; // arrow down, timer running, when each box opens
    backend.SetReporter([&](const std::string&, const std::string& message) {
        reports.push_back(message);
        // Each flag becomes 0 or 1, so 00 means arrow up and no repeat.
        atReport.push_back(std::to_string(up->isDown()) + std::to_string(alfa->Repeating()));
    });
    QTest::mousePress(up, Qt::LeftButton);
    const QPointF inside(up->width() / 2.0, up->height() / 2.0);
    // The left button is among the held buttons, so the arrow sees a drag over itself, not a
    // hover.
    QMouseEvent move(QEvent::MouseMove, inside, up->mapToGlobal(inside), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(up, &move);
    EXPECT_EQ(atReport, std::vector<std::string>{"00"});
    EXPECT_FALSE(alfa->Repeating());
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "35") << "the failed step changed the angle";

    // The failed step had kept 35, so this one goes on to 40.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(atReport, (std::vector<std::string>{"00", "00"}));
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "40");
    EXPECT_TRUE(log.paints.empty()) << "a failed drawing is not shown";
}

// Returns the view window as Qt shows it: its stored copy, flushed on an expose.
QImage StoredView()
{
    QWidget* view = dynamic_cast<QWidget*>(Draw3D->Peer());
    // The cast gives null when the backing store does not paint into a QImage; the result is then
    // a null image.
    const auto* stored = dynamic_cast<const QImage*>(view->backingStore()->paintDevice());
    return stored ? stored->convertToFormat(QImage::Format_RGB888) : QImage();
}

// Tells the view window that the window system uncovered all of it, as X11 does.
void ExposeView()
{
    QWindow* window = dynamic_cast<QWidget*>(Draw3D->Peer())->windowHandle();
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), window->size())));
    // sendEvent handles the expose before it returns, so the stored copy can be compared at once.
    QGuiApplication::sendEvent(window, &expose);
}

// Counts the pixels of the view's stored copy that differ from the bitmap (image one pixel in).
int DifferingFromBitmap(const QImage& shown)
{
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    int differing = 0;
    // Moved in by one, the bitmap's last two rows and columns fall on the far bevel or outside: of
    // 500 columns, 497 is the last compared, against 498.
    for (int row = 0; row < bitmap.Height() - 2; ++row)
        for (int column = 0; column < bitmap.Width() - 2; ++column) {
            const uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            const QColor c = shown.pixelColor(column + 1, row + 1);
            // The comparison adds 1 for a pixel, however many of its channels differ.
            differing += c.red() != bgr[2] || c.green() != bgr[1] || c.blue() != bgr[0];
        }
    return differing;
}

// A fault right after the clearing leaves a white bitmap on screen only when something repaints.
TEST_F(PanelTest, AnExposeShowsTheBitmapAsFarAsItWasDrawnAndWritingAloneShowsNothing)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    Retype(Control_Panel->EditX2, "-3"); // X1 = X2
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    // Would deliver a repaint if the failed drawing had asked for one.
    QApplication::processEvents();
    EXPECT_GT(DifferingFromBitmap(StoredView()), 1000) << "the old picture stays until something repaints";
    ExposeView();
    EXPECT_EQ(DifferingFromBitmap(StoredView()), 0) << "the expose shows the white bitmap";

    Retype(Control_Panel->EditX2, "3");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ExposeView();
    EXPECT_EQ(DifferingFromBitmap(StoredView()), 0) << "a good drawing afterwards shows its picture";
    EXPECT_EQ(log.paints.size(), 4u) << "the two drawings' repaints and the two exposes'";
}

TEST_F(PanelTest, KeysThatCannotBePartOfANumberOnlyBeep)
{
    Click(Control_Panel->SpinEditAlfa);
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Return);
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Enter);
    QTest::keyClicks(Editor(Control_Panel->SpinEditAlfa), "x ");
    // Return, Enter, x and the space give one beep each.
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "30");
    EXPECT_TRUE(log.paints.empty());
    // A minus sign can belong to a number, so it is accepted even where it makes none.
    QTest::keyClicks(Editor(Control_Panel->SpinEditAlfa), "-");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "30-");
}

TEST_F(PanelTest, AClickOnStartLeavesTheFocusedEditFirst)
{
    Retype(Control_Panel->EditX1, "-4");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ASSERT_EQ(log.paints.size(), 1u);
    // The bound -2 + 7 * 505 / 500 = 5.07 was already there when the picture was painted, so the
    // focus moved before the drawing.
    EXPECT_EQ(log.paints[0].editY2, "5.07");
    EXPECT_EQ(Draw3D->X1, -4);
}

TEST_F(PanelTest, TabVisitsTheControlsThatTakeTheFocusInTabOrder)
{
    Click(Control_Panel->Start_Button);
    std::vector<std::string> visited;
    // Seven steps close the circle at Start_Button; the disabled EditY2 is passed over.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(Control_Panel->ActiveControl()->Name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"EditX1", "EditX2", "EditY1", "Exit_Button", "SpinEditAlfa",
                                                 "SpinEditBeta", "Start_Button"}));
}

TEST_F(PanelTest, StartShowsTheBitmapUnscaledAtTheImageTopLeft)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    // Checked before grab, which paints the widget again and adds an entry.
    ASSERT_EQ(log.paints.size(), 1u) << "the picture is painted before the click returns";
    const QImage shown = Widget(Draw3D->Image)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    ASSERT_EQ(shown.size(), QSize(bitmap.Width(), bitmap.Height()));
    int differing = 0, coloured = 0;
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int column = 0; column < bitmap.Width(); ++column) {
            const uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            const uint8_t* rgb = shown.constScanLine(row) + 3 * column;
            differing += rgb[0] != bgr[2] || rgb[1] != bgr[1] || rgb[2] != bgr[0];
            coloured += bgr[0] != 255 || bgr[2] != 255;
        }
    EXPECT_EQ(differing, 0);
    // Two blank white pictures would also agree, so enough drawn pixels are required.
    EXPECT_GT(coloured, 1000);
}

TEST_F(PanelTest, AnEnlargedViewShowsThePictureOnWhiteOnePixelIn)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    Widget(Draw3D)->resize(640, 600); // as the user enlarges the window
    QApplication::processEvents();
    const QImage window = Widget(Draw3D)->grab().toImage().convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(window.pixelColor(620, 300), QColor(Qt::white)) << "right of the panel";
    EXPECT_EQ(window.pixelColor(300, 580), QColor(Qt::white)) << "below the panel";
    // Every blue pixel of the bitmap shows one column and one row further in, inside the bevel.
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    int blue = 0, misplaced = 0;
    for (int row = 0; row < bitmap.Height() - 1; ++row)
        for (int column = 0; column < bitmap.Width() - 1; ++column) {
            const uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            // Only pixels in the full drawing colour (0, 0, 200) are followed.
            if (bgr[0] != 200 || bgr[2] != 0) continue;
            ++blue;
            misplaced += window.pixelColor(column + 1, row + 1) != QColor(0, 0, 200);
        }
    EXPECT_GT(blue, 1000);
    EXPECT_EQ(misplaced, 0);
}

TEST_F(PanelTest, StartUpShowsTheViewFirstAsTheMainWindowInItsPlace)
{
    EXPECT_EQ(application.MainForm(), Draw3D);
    const QWidget* view = Widget(Draw3D);
    EXPECT_EQ(view->windowTitle().toStdString(), "Orthographical Axonometry of Parametric Surface");
    EXPECT_EQ(view->pos(), QPoint(350, 90)) << "the frame's place";
    EXPECT_EQ(view->size(), QSize(500, 505)) << "the client area";
    EXPECT_EQ(Widget(Control_Panel)->pos(), QPoint(42, 85));
    EXPECT_TRUE(view->isVisible() && Widget(Control_Panel)->isVisible());
    EXPECT_EQ(Widget(Control_Panel->EditY2)->isEnabled(), false);
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    // Every byte is 255, that is, all three channels of all pixels are white.
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int i = 0; i < 3 * bitmap.Width(); ++i) ASSERT_EQ(bitmap.ScanLine(row)[i], 255) << "nothing drawn yet";
}

// Records the windows as they are shown, with the caption each has then.
class ShowLog : public QObject {
public:
    std::vector<std::string> shown;

protected:
    // Installed on the application, it sees the events of other objects too; isWindow leaves out
    // the child widgets.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown.push_back(widget->windowTitle().toStdString());
        return false;
    }
};

TEST(StartUp, TheViewWindowAppearsBeforeThePanel)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    ShowLog log;
    // Has to precede CreateForm, which shows both windows; the fixture would install a filter too
    // late.
    qApp->installEventFilter(&log);
    application.CreateForm(Control_Panel);
    qApp->removeEventFilter(&log);
    // The view still has its first caption here; the one that the fixture's start-up test reads is
    // set after the show.
    EXPECT_EQ(log.shown, (std::vector<std::string>{"3-D View Window ", "Quillmere - Control Panel"}));
}

TEST_F(PanelTest, ExitHidesTheViewBeforeTheProgramEnds)
{
    bool viewHiddenAtHalt = false;
    // Replaces the fixture's empty halter and looks at the view at the moment of halting.
    application.SetHalter([&] { viewHiddenAtHalt = !Widget(Draw3D)->isVisible(); });
    QTest::mouseClick(Widget(Control_Panel->Exit_Button), Qt::LeftButton);
    EXPECT_TRUE(viewHiddenAtHalt);
}

TEST_F(PanelTest, ClosingThePanelOnlyHidesItAndClosingTheViewEndsTheLoop)
{
    Widget(Control_Panel)->close();
    EXPECT_FALSE(Widget(Control_Panel)->isVisible());
    EXPECT_TRUE(Widget(Draw3D)->isVisible());
    // Queued first, because exec blocks and handles the closing once it runs.
    QTimer::singleShot(0, [] { dynamic_cast<QWidget*>(Draw3D->Peer())->close(); });
    QTimer guard; // a test never hangs
    // Exit code 1 tells a timeout from the regular end, which returns 0.
    guard.callOnTimeout([] { QApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(Fonts, MissingFamiliesFallBackToOneInstalledFamilyAtTheSamePixelSize)
{
    // Whichever family replaces the missing one has to be installed, for the symbol charset too,
    // and the 9 stays the pixel size.
    const QFont symbol = ScreenFont({"No Such Family Here", 9, TFont::TCharset::Symbol});
    EXPECT_TRUE(QFontDatabase::hasFamily(symbol.family())) << symbol.family().toStdString();
    EXPECT_EQ(symbol.pixelSize(), 9);
    EXPECT_EQ(ScreenFont({"MS Sans Serif", 15}).pixelSize(), 15);
}

} // namespace
