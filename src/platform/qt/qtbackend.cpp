/*
 * Carries out the application's window-system requests with Qt Widgets: controls get widgets as
 * their peers, while errors, beeps, the event loop and system queries go to Qt. A child's widget
 * is made inside its parent's, so the parent's peer must exist first. Focus changes travel the
 * other way, from Qt's signal through the peer to its control, from construction until
 * destruction. Run blocks until Terminate ends the loop.
 */
#include "qtbackend.h"

#include "slider_widget.h"
#include "widgets.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QMessageBox>

namespace {

// Returns the widget that shows a control's peer.
QWidget* WidgetOf(TPeer& peer) { return dynamic_cast<QWidget*>(&peer); }

// Returns a widget of class TWidget that shows control inside the widget of parent.
template <class TWidget, class TKind>
std::unique_ptr<TPeer> MakeChild(TKind& control, TPeer& parent)
{
    return std::make_unique<TWidget>(control, WidgetOf(parent));
}

} // namespace

TQtBackend::TQtBackend()
{
    // Otherwise Qt could end the event loop by itself when the last window closes; here that is
    // left to Terminate.
    QApplication::setQuitOnLastWindowClosed(false);
    focusTracking_ = QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // Other windows' widgets (a message box's) have no peer.
        if (TWidgetPeer* peer = TWidgetPeer::Of(now)) peer->Control().FocusReceived();
    });
}

TQtBackend::~TQtBackend()
{
    // The connection belongs to qApp, which outlives the backend, so it would not end by itself.
    QObject::disconnect(focusTracking_);
}

std::unique_ptr<TPeer> TQtBackend::MakeForm(TForm& form) { return std::make_unique<TFormWidget>(form); }

std::unique_ptr<TPeer> TQtBackend::MakePanel(TPanel& c, TPeer& parent) { return MakeChild<TPanelWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeImage(TImage& c, TPeer& parent) { return MakeChild<TImageWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeStaticText(TStaticText& c, TPeer& parent) { return MakeChild<TStaticTextWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeButton(TButton& c, TPeer& parent) { return MakeChild<TButtonWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeEdit(TEdit& c, TPeer& parent) { return MakeChild<TEditWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeSpinEdit(TSpinEdit& c, TPeer& parent) { return MakeChild<TSpinEditWidget>(c, parent); }
std::unique_ptr<TPeer> TQtBackend::MakeSlider(TSlider& c, TPeer& parent) { return MakeChild<TSliderWidget>(c, parent); }

void TQtBackend::SetTabSequence(const std::vector<TControl*>& order)
{
    // Links neighbours in order: a, b, c gives (a, b), then (b, c). Every control needs its peer
    // by now; fewer than two controls link nothing.
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(WidgetOf(*order[i - 1]->Peer()), WidgetOf(*order[i]->Peer()));
}

bool TQtBackend::ReportError(const std::string& title, const std::string& message)
{
    if (reporter_) {
        reporter_(title, message);
        return true;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
    return true;
}

void TQtBackend::Run()
{
    QApplication::exec();
}

void TQtBackend::Terminate()
{
    QApplication::exit(0);
}

void TQtBackend::Beep()
{
    if (beeper_) return beeper_();
    QApplication::beep();
}

TRect TQtBackend::WorkArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

std::string TQtBackend::ProgramFolder() const
{
    return QCoreApplication::applicationDirPath().toUtf8().toStdString();
}

char32_t TQtBackend::DecimalSeparator() const
{
    // Takes the first code point of the system locale's separator, or '.' if that string is empty.
    return QLocale::system().decimalPoint().toUcs4().value(0, U'.');
}
