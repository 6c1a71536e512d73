#include "widgets.h"

#include "platform/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

namespace {

// Installed by the set-up (fonts-urw-base35), used where a named font is missing: narrow
// enough for the captions to fit the places laid out for "MS Sans Serif".
const char* const kFallbackFamily = "Nimbus Sans Narrow";

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Returns the rectangle a control occupies inside its parent widget.
QRect PlaceOf(const TControl& control, const QWidget& widget)
{
    if (control.Align() != TAlign::alClient || !widget.parentWidget())
        return {control.Left(), control.Top(), control.Width(), control.Height()};
    const bool inBevel = dynamic_cast<const TPanel*>(control.Parent()) != nullptr;
    const int inset = inBevel ? TPanel::kBevelWidth : 0;
    return widget.parentWidget()->rect().adjusted(inset, inset, -inset, -inset);
}

// Re-places the alClient controls below control after its widget changed size.
void SyncClientAligned(const TControl& control)
{
    for (const auto& child : control.Controls()) {
        if (child->Align() == TAlign::alClient && child->Peer()) child->Peer()->Sync();
        SyncClientAligned(*child);
    }
}

} // namespace

QFont ScreenFont(const TFont& font)
{
    const QString family = ToQString(font.Name);
    QFont result(QFontDatabase::hasFamily(family) ? family : QString(kFallbackFamily));
    result.setPixelSize(font.Height);
    return result;
}

TWidgetPeer* TWidgetPeer::Of(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* peer = dynamic_cast<TWidgetPeer*>(w)) return peer;
    return nullptr;
}

void TWidgetPeer::SyncCommon()
{
    const QRect place = PlaceOf(control_, widget_);
    if (widget_.geometry() != place) widget_.setGeometry(place);
    widget_.setEnabled(control_.Enabled());
    const QFont font = ScreenFont(control_.Font());
    if (widget_.font() != font) widget_.setFont(font);
    widget_.setVisible(control_.Visible());
}

TFormWidget::TFormWidget(TForm& form) : TWidgetPeer(form, *this), form_(form)
{
    setAutoFillBackground(true);
}

void TFormWidget::Sync()
{
    if (windowTitle() != ToQString(form_.Caption())) setWindowTitle(ToQString(form_.Caption()));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, form_.Color() == TColor::clWhite ? QColor(Qt::white)
                                                                         : QApplication::palette().color(QPalette::Button));
    setPalette(colours);
    const QFont font = ScreenFont(form_.Font());
    if (this->font() != font) setFont(font);
    if (pos() != QPoint(form_.Left(), form_.Top())) move(form_.Left(), form_.Top());
    if (size() != QSize(form_.ClientWidth(), form_.ClientHeight())) resize(form_.ClientWidth(), form_.ClientHeight());
    if (showAllowed_) setVisible(form_.Visible());
}

void TFormWidget::AllowShow()
{
    showAllowed_ = true;
    Sync();
}

void TFormWidget::closeEvent(QCloseEvent* event)
{
    // The form decides: the main form ends the application, any other hides.
    event->ignore();
    Application->Dispatch([this] { form_.Close(); });
}

void TFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.ClientResized(width(), height());
    SyncClientAligned(form_);
}

void TFormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    form_.Moved(x(), y());
}

TPanelWidget::TPanelWidget(TPanel& panel, QWidget* parent) : QWidget(parent), TWidgetPeer(panel, *this) {}

void TPanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

TImageWidget::TImageWidget(TImage& image, QWidget* parent) : QWidget(parent), TWidgetPeer(image, *this), image_(image) {}

void TImageWidget::Repaint()
{
    repaint();
}

void TImageWidget::paintEvent(QPaintEvent*)
{
    if (!image_.HasPicture()) return;
    const TBitmap& bitmap = image_.Bitmap();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
    // A view of the bitmap's own rows, B, G, R a pixel: nothing is copied or converted in advance.
    const QImage view(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.BytesPerLine(), QImage::Format_BGR888);
    QPainter(this).drawImage(0, 0, view);
}

TStaticTextWidget::TStaticTextWidget(TStaticText& text, QWidget* parent)
    : QLabel(parent), TWidgetPeer(text, *this), text_(text)
{
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TStaticTextWidget::Sync()
{
    setText(ToQString(text_.Caption()));
    SyncCommon();
}

TButtonWidget::TButtonWidget(TButton& button, QWidget* parent)
    : QPushButton(parent), TWidgetPeer(button, *this), button_(button)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { Application->Dispatch([this] { button_.Click(); }); });
}

void TButtonWidget::Sync()
{
    setText(ToQString(button_.Caption()));
    SyncCommon();
}

TEditWidget::TEditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), TWidgetPeer(edit, *this), edit_(edit)
{
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { Application->Dispatch([&] { edit_.SetText(text.toStdString()); }); });
}

void TEditWidget::Sync()
{
    if (text() != ToQString(edit_.Text())) setText(ToQString(edit_.Text()));
    SyncCommon();
}

TSpinLineEdit::TSpinLineEdit(TSpinEdit& spin, QWidget* parent, std::function<void(int)> step)
    : QLineEdit(parent), spin_(spin), step_(std::move(step))
{
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { Application->Dispatch([&] { spin_.SetText(text.toStdString()); }); });
}

void TSpinLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step_(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    const char32_t separator = QLocale::system().decimalPoint().toUcs4().value(0, U'.');
    const QList<uint> typed = event->text().toUcs4();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (enter || (!shortcut && !typed.isEmpty() && !TSpinEdit::Typable(typed.front(), separator))) {
        Application->Beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TSpinEditWidget::TSpinEditWidget(TSpinEdit& spin, QWidget* parent)
    : QWidget(parent), TWidgetPeer(spin, *this), spin_(spin),
      editor_(new TSpinLineEdit(spin, this, [this](int direction) { Step(direction); })),
      up_(MakeArrow(Qt::UpArrow, 1)), down_(MakeArrow(Qt::DownArrow, -1))
{
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(kRepeatMs);
        Step(repeatDirection_);
    });
}

QToolButton* TSpinEditWidget::MakeArrow(Qt::ArrowType arrow, int direction)
{
    auto* button = new QToolButton(this);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::pressed, this, [this, button, direction] {
        // Taking the focus may run another control's OnExit; when that faults, the click ends there.
        const int faults = Application->FaultCount();
        editor_->setFocus(Qt::MouseFocusReason);
        if (Application->FaultCount() != faults) return button->setDown(false);
        repeatDirection_ = direction;
        repeat_.start(kFirstRepeatMs);
        Step(direction);
    });
    connect(button, &QToolButton::released, &repeat_, &QTimer::stop);
    return button;
}

void TSpinEditWidget::Step(int direction)
{
    if (Application->Dispatch([&] { spin_.Step(direction); })) return;
    repeat_.stop();
    up_->setDown(false);
    down_->setDown(false);
}

void TSpinEditWidget::Sync()
{
    if (editor_->text() != ToQString(spin_.Text())) editor_->setText(ToQString(spin_.Text()));
    SyncCommon();
}

void TSpinEditWidget::resizeEvent(QResizeEvent*)
{
    const int arrowWidth = 15, half = height() / 2;
    editor_->setGeometry(0, 0, width() - arrowWidth, height());
    up_->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    down_->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
}
