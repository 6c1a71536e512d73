/*
 * Brings up both windows on a backend whose reports and beeps are recorded, then lets tests type
 * into controls, read their texts and compare pixels. SetUp has to run first, since the helpers
 * reach the widgets through the global forms. Key input and text reading treat a spin edit as its
 * inner line edit.
 */
#include "qt_panel.h"

#include <QApplication>

std::vector<double> PaintLog::Alfas() const
{
    std::vector<double> result;
    for (const auto& p : paints) result.push_back(p.alfa);
    return result;
}

// Runs before the image handles the event, and returns false so that the painting still takes
// place.
bool PaintLog::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) paints.push_back({Alfa, Beta, Control_Panel->EditY2->Text()});
    return false;
}

void QtPanel::SetUp()
{
    // Set before the form is created, so a fault during start-up is recorded too.
    backend.SetReporter([this](const std::string& title, const std::string& message) {
        reports.push_back(title + ": " + message);
    });
    backend.SetBeeper([this] { ++beeps; });
    application.SetHalter([] {}); // a click on Exit must not end the test program
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    document = std::make_unique<TDocument>(*Control_Panel, *Draw3D);
    QWidget* panel = Widget(Control_Panel);
    QApplication::setActiveWindow(panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    QApplication::processEvents();
    // Installed after the pending events have run, so their paints stay out of the log.
    Widget(Draw3D->Image)->installEventFilter(&log);
}

QWidget* QtPanel::FocusTarget(TControl* control)
{
    auto* spin = dynamic_cast<TSpinEdit*>(control);
    return spin ? Editor(spin) : Widget(control);
}

void QtPanel::Retype(TControl* control, const char* text)
{
    Click(control);
    QTest::keyClick(FocusTarget(control), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(FocusTarget(control), text);
}

std::string QtPanel::Shown(TControl* control)
{
    if (auto* spin = dynamic_cast<TSpinEdit*>(control)) return Editor(spin)->text().toStdString();
    return dynamic_cast<QLineEdit*>(Widget(control))->text().toStdString();
}

int DifferingFromBitmap(const QImage& shown, int inset)
{
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB888);
    // A picture too small to compare gives -1, which no check for 0 accepts.
    if (rgb.width() < bitmap.Width() || rgb.height() < bitmap.Height()) return -1;
    int differing = 0;
    for (int row = 0; row < bitmap.Height() - inset; ++row)
        for (int column = 0; column < bitmap.Width() - inset; ++column) {
            const uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            const uint8_t* seen = rgb.constScanLine(row + inset) + 3 * (column + inset);
            // The bitmap stores blue first, RGB888 red first.
            differing += seen[0] != bgr[2] || seen[1] != bgr[1] || seen[2] != bgr[0];
        }
    return differing;
}

int NonWhitePixels()
{
    const TBitmap& bitmap = Draw3D->Image->Bitmap();
    int coloured = 0;
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int column = 0; column < bitmap.Width(); ++column) {
            const uint8_t* bgr = bitmap.ScanLine(row) + 3 * column;
            coloured += bgr[0] != 255 || bgr[1] != 255 || bgr[2] != 255;
        }
    return coloured;
}
