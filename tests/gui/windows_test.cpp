// The two windows themselves: start-up, the picture on screen, closing and ending, the fonts.
#include "qt_panel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

namespace {

// Records the windows as they are shown, with the caption each has then.
class ShowLog : public QObject {
public:
    std::vector<std::string> shown;

protected:
    // Installed on the application, it sees the events of every object. Controls get Show events
    // too, so isWindow keeps the list to windows, and the cast gives null for objects that are not
    // widgets.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            shown.push_back(widget->windowTitle().toStdString());
        return false;
    }
};

TEST_F(QtPanel, StartUpShowsTheViewFirstAsTheMainWindowInItsPlace)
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
    // Three bytes a pixel, and ASSERT stops at the first that is not 255, where EXPECT could print
    // hundreds of thousands of failures.
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int i = 0; i < 3 * bitmap.Width(); ++i) ASSERT_EQ(bitmap.ScanLine(row)[i], 255) << "nothing drawn yet";
}

TEST(StartUp, TheViewWindowAppearsBeforeThePanel)
{
    TQtBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    ShowLog log;
    // The filter must be in place before the form is created, as the windows are shown during that
    // call. The QtPanel fixture would be too late: its SetUp has shown them already.
    qApp->installEventFilter(&log);
    application.CreateForm(Control_Panel);
    qApp->removeEventFilter(&log);
    // The view still has its first caption as it appears; the test above finds the later one once
    // start-up is done.
    EXPECT_EQ(log.shown, (std::vector<std::string>{"3-D View Window ", "Quillmere - Control Panel"}));
}

TEST_F(QtPanel, StartShowsTheBitmapUnscaledAtTheImageTopLeft)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    // No events are processed after the click, so a paint left in the queue would be missing. This
    // comes before the grab, which paints the widget again.
    ASSERT_EQ(log.paints.size(), 1u) << "the picture is painted before the click returns";
    const QImage shown = Widget(Draw3D->Image)->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(Draw3D->Image->Bitmap().Width(), Draw3D->Image->Bitmap().Height()));
    EXPECT_EQ(DifferingFromBitmap(shown, 0), 0);
    // Two blank pictures would also agree in every pixel; this proves that something was drawn.
    EXPECT_GT(NonWhitePixels(), 1000);
}

TEST_F(QtPanel, AnEnlargedViewShowsThePictureOnWhiteOnePixelIn)
{
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    // The client area starts at 500 by 505, so the two points probed below lie in the part added.
    Widget(Draw3D)->resize(640, 600); // as the user enlarges the window
    QApplication::processEvents();
    const QImage window = Widget(Draw3D)->grab().toImage();
    EXPECT_EQ(window.pixelColor(620, 300), QColor(Qt::white)) << "right of the panel";
    EXPECT_EQ(window.pixelColor(300, 580), QColor(Qt::white)) << "below the panel";
    // The bitmap shows one column and one row further in, inside the bevel, up to the panel's edge.
    EXPECT_EQ(DifferingFromBitmap(window, 1), 0);
    EXPECT_GT(NonWhitePixels(), 1000);
}

TEST_F(QtPanel, ExitHidesTheViewBeforeTheProgramEnds)
{
    bool viewHiddenAtHalt = false;
    // Takes the place of the fixture's empty halter. The flag also stays false if the halt is
    // never reached, which fails the test as well.
    application.SetHalter([&] { viewHiddenAtHalt = !Widget(Draw3D)->isVisible(); });
    QTest::mouseClick(Widget(Control_Panel->Exit_Button), Qt::LeftButton);
    EXPECT_TRUE(viewHiddenAtHalt);
}

TEST_F(QtPanel, ClosingThePanelOnlyHidesItAndClosingTheViewEndsTheLoop)
{
    Widget(Control_Panel)->close();
    EXPECT_FALSE(Widget(Control_Panel)->isVisible());
    EXPECT_TRUE(Widget(Draw3D)->isVisible());
    // A zero timer fires once the loop runs; closing the view right here would come before there
    // is a loop to end.
    QTimer::singleShot(0, [] { dynamic_cast<QWidget*>(Draw3D->Peer())->close(); });
    QTimer guard; // a test never hangs
    // The exit code 1 makes the check below fail if closing the view has not ended the loop within
    // ten seconds.
    guard.callOnTimeout([] { QApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(Fonts, MissingFamiliesFallBackToOneInstalledFamilyAtTheSamePixelSize)
{
    const QFont symbol = ScreenFont({"No Such Family Here", 9, TFont::TCharset::Symbol});
    // The family asked for does not exist, so the one given back must be another that is
    // installed, with the size unchanged.
    EXPECT_TRUE(QFontDatabase::hasFamily(symbol.family())) << symbol.family().toStdString();
    EXPECT_EQ(symbol.pixelSize(), 9);
    EXPECT_EQ(ScreenFont({"MS Sans Serif", 15}).pixelSize(), 15);
}

TEST(Fonts, AMissingFamilyGivesTheFirstInstalledOfTheProgramsFallbacks)
{
    QString first;
    // Walks the list in its order of preference and keeps the first installed family; isEmpty
    // stops later ones from replacing it.
    for (const std::string& family : TFont::FallbackFamilies())
        if (first.isEmpty() && QFontDatabase::hasFamily(QString::fromStdString(family))) first = QString::fromStdString(family);
    // With none of the fallbacks installed there is nothing to compare with, so the test stops
    // here.
    ASSERT_FALSE(first.isEmpty()) << "the set-up installs Nimbus Sans Narrow";
    EXPECT_EQ(ScreenFont({"No Such Family Here", 15}).family(), first);
}

} // namespace
