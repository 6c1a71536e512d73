#include "widgets.h"

#include "platform/menus.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSysInfo>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <map>
#include <memory>

namespace {

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// Returns the key press as the models take it.
TKeyPress KeyPressOf(const QKeyEvent& event)
{
    TKeyPress press;
    const int key = event.key();
    if (key == Qt::Key_Up) press.key = TKey::Up;
    else if (key == Qt::Key_Down) press.key = TKey::Down;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter) press.key = TKey::Enter;
    const QList<uint> text = event.text().toUcs4();
    press.text.assign(text.begin(), text.end());
    press.control = event.modifiers() & Qt::ControlModifier;
    press.alt = event.modifiers() & Qt::AltModifier;
    press.meta = event.modifiers() & Qt::MetaModifier;
    return press;
}

// Returns the family that shows font: its own where installed, else the first installed fallback.
QString FamilyOf(const TFont& font)
{
    if (QFontDatabase::hasFamily(ToQString(font.Name))) return ToQString(font.Name);
    for (const std::string& fallback : TFont::FallbackFamilies(font.Name))
        if (QFontDatabase::hasFamily(ToQString(fallback))) return ToQString(fallback);
    return ToQString(font.Name); // Qt's own substitute
}

// Returns the modifier keys held, as the models take them.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers)
{
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
}

// Returns what a key means to a form.
TKeyCode KeyCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return TKeyCode::Left;
    case Qt::Key_Right: return TKeyCode::Right;
    case Qt::Key_Up: return TKeyCode::Up;
    case Qt::Key_Down: return TKeyCode::Down;
    case Qt::Key_Home: return TKeyCode::Home;
    case Qt::Key_Escape: return TKeyCode::Escape;
    case Qt::Key_F: return TKeyCode::F;
    case Qt::Key_F1: return TKeyCode::F1;
    case Qt::Key_F10: return TKeyCode::F10;
    case Qt::Key_Plus: return TKeyCode::Plus;
    case Qt::Key_Minus: return TKeyCode::Minus;
    case Qt::Key_Z: return TKeyCode::Z;
    case Qt::Key_Y: return TKeyCode::Y;
    case Qt::Key_C: return TKeyCode::C;
    case Qt::Key_Menu: return TKeyCode::Menu;
    default: return TKeyCode::Other;
    }
}

// Returns the button of a press or release, or false for one the models do not know.
bool ButtonOf(Qt::MouseButton button, TMouseButton& result)
{
    if (button == Qt::LeftButton) result = TMouseButton::mbLeft;
    else if (button == Qt::RightButton) result = TMouseButton::mbRight;
    else if (button == Qt::MiddleButton) result = TMouseButton::mbMiddle;
    else return false;
    return true;
}

// Returns whether a file URL names a file of this machine: no host, "localhost" or the machine's own name.
bool OnThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return url.isLocalFile() &&
           (host.isEmpty() || host.compare("localhost", Qt::CaseInsensitive) == 0 ||
            host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0);
}

} // namespace

std::vector<TChosenFile> LocalFilesOf(const QMimeData* data)
{
    std::vector<TChosenFile> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!OnThisMachine(url)) continue;
        const QString path = url.path(QUrl::FullyDecoded); // the host, if any, is this machine
        files.push_back({QFileInfo(path).fileName().toUtf8().toStdString(), path.toUtf8().toStdString(), std::nullopt});
    }
    return files;
}

QFont ScreenFont(const TFont& font)
{
    QFont result(FamilyOf(font));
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
    const TRect r = control_.Place();
    const QRect place(r.Left, r.Top, r.Width, r.Height);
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
    // Left and Top place the frame, and so does move() of a window; size() is the inside. The
    // window manager draws its frame outside, so the form has no frame extents and its outer
    // size equals its client size here.
    if (pos() != QPoint(form_.Left(), form_.Top())) move(form_.Left(), form_.Top());
    if (size() != QSize(form_.ClientWidth(), form_.ClientHeight())) resize(form_.ClientWidth(), form_.ClientHeight());
    if (isVisible() != form_.Showing()) setVisible(form_.Showing());
}

void TFormWidget::closeEvent(QCloseEvent* event)
{
    // The form decides: the main form ends the application, any other hides.
    event->ignore();
    form_.Close();
}

void TFormWidget::keyPressEvent(QKeyEvent* event)
{
    // The key by its code, then the characters it types on the keyboard's layout.
    const TShiftState shift = ShiftOf(event->modifiers());
    bool used = form_.KeyDown(KeyCodeOf(event->key()), shift);
    for (const uint c : event->text().toUcs4()) used = form_.KeyTyped(static_cast<char32_t>(c), shift) || used;
    if (!used) QWidget::keyPressEvent(event);
}

void TFormWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    form_.ClientResized(width(), height());
}

void TFormWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    form_.Moved(x(), y());
}

void TFormWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* window = windowHandle()) {
        window->removeEventFilter(this); // once per window, however often it is shown
        window->installEventFilter(this);
    }
}

bool TFormWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Qt answers an expose from its copy of the window, which still holds the picture of the
    // last repaint; a drawing that faulted has changed the bitmap since without a repaint.
    // Marking the window dirty first makes Qt paint it afresh, the image from its bitmap.
    if (event->type() == QEvent::Expose && watched == windowHandle()) update();
    return false;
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

TImageWidget::TImageWidget(TImage& image, QWidget* parent) : QWidget(parent), TWidgetPeer(image, *this), image_(image)
{
    moves_.setSingleShot(true);
    moves_.setInterval(0);
    connect(&moves_, &QTimer::timeout, this, [this] { PassHeldMove(); });
    setAcceptDrops(true);
    // The moves without a button held come too: the pointer's cursor follows what is under it.
    setMouseTracking(true);
}

void TImageWidget::Sync()
{
    SyncCommon();
    switch (image_.Cursor()) {
    case TCursor::Default: unsetCursor(); break;
    case TCursor::Grab: setCursor(Qt::OpenHandCursor); break;
    case TCursor::Move: setCursor(Qt::SizeAllCursor); break;
    }
}

void TImageWidget::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) return event->ignore();
    PassHeldMove();
    image_.MouseDown(button, ShiftOf(event->modifiers()), event->position().x(), event->position().y());
}

void TImageWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Held until the events in hand are done: moves that came while a drawing ran give one drawing,
    // at the latest place.
    moveHeld_ = true;
    movePlace_ = event->position();
    moveShift_ = ShiftOf(event->modifiers());
    if (!moves_.isActive()) moves_.start();
}

void TImageWidget::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) return event->ignore();
    PassHeldMove();
    image_.MouseUp(button, ShiftOf(event->modifiers()), event->position().x(), event->position().y());
}

void TImageWidget::wheelEvent(QWheelEvent* event)
{
    PassHeldMove();
    image_.MouseWheel(event->angleDelta().y(), ShiftOf(event->modifiers()), event->position().x(), event->position().y());
}

void TImageWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key and Shift+F10 reach the form as keys; only the mouse's request comes here.
    if (event->reason() != QContextMenuEvent::Mouse) return;
    PassHeldMove();
    image_.ContextPopup(event->pos().x(), event->pos().y());
}

void TImageWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (LocalFilesOf(event->mimeData()).empty()) return event->ignore();
    event->acceptProposedAction();
}

void TImageWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (LocalFilesOf(event->mimeData()).empty()) return event->ignore();
    event->acceptProposedAction();
}

void TImageWidget::dropEvent(QDropEvent* event)
{
    const std::vector<TChosenFile> files = LocalFilesOf(event->mimeData());
    if (files.empty()) return event->ignore();
    event->acceptProposedAction();
    PassHeldMove();
    // The drop ends first, and its source hears so at once; the program reads the files after it,
    // when the error box that it may show no longer holds the source waiting.
    QTimer::singleShot(0, this, [this, files] { image_.FilesDropped(files); });
}

void TImageWidget::PassHeldMove()
{
    if (!moveHeld_) return;
    moveHeld_ = false;
    moves_.stop();
    image_.MouseMove(moveShift_, movePlace_.x(), movePlace_.y());
}

namespace {

// Fills into with items, the items at prefix of the menu: separators, submenus (QMenus of into's),
// check and radio actions (an exclusive QActionGroup for each radio group), each key text in the
// shortcut column (after a tab: only shown, no QShortcut). A triggered action writes its path into chosen.
void AddMenuItems(QMenu* into, const std::vector<TMenuItem>& items, TMenuPath& prefix, const std::shared_ptr<TMenuPath>& chosen)
{
    std::map<int, QActionGroup*> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        const TMenuItem& item = items[i];
        prefix.push_back(static_cast<int>(i));
        const QString caption = ToQString(item.Caption).replace('&', "&&");
        if (item.Separator) {
            into->addSeparator();
        } else if (item.IsSubmenu()) {
            QMenu* submenu = into->addMenu(caption);
            submenu->menuAction()->setEnabled(item.Enabled);
            AddMenuItems(submenu, item.Items, prefix, chosen);
        } else {
            QAction* action = into->addAction(item.KeyText.empty() ? caption : caption + '\t' + ToQString(item.KeyText));
            action->setCheckable(item.CheckItem || item.IsRadio());
            action->setChecked(item.Checked);
            action->setEnabled(item.Enabled);
            if (item.IsRadio()) {
                QActionGroup*& group = groups[item.RadioGroup];
                if (!group) group = new QActionGroup(into);
                group->addAction(action);
            }
            QObject::connect(action, &QAction::triggered, into, [chosen, path = prefix] { *chosen = path; });
        }
        prefix.pop_back();
    }
}

} // namespace

void TImageWidget::ShowPopupMenu(TPopupMenu& menu, double X, double Y)
{
    auto* popup = new QMenu(this);
    auto chosen = std::make_shared<TMenuPath>(); // the item the user chose, once QMenu triggers it
    TMenuPath prefix;
    AddMenuItems(popup, menu.Items(), prefix, chosen);
    // QMenu hides before it triggers the chosen action. The choice goes to the menu once the
    // events in hand are done, outside QMenu's own handling: a handler may open a modal dialog,
    // whose event loop may delete the popup, which must not happen under QMenu's feet.
    connect(popup, &QMenu::aboutToHide, this, [this, &menu, popup, chosen] {
        popup->deleteLater();
        QTimer::singleShot(0, this, [&menu, chosen] {
            if (!menu.Showing()) return;
            if (!chosen->empty()) menu.ChooseAt(*chosen);
            else menu.Dismiss();
        });
    });
    popup->popup(mapToGlobal(QPoint(static_cast<int>(std::floor(X)), static_cast<int>(std::floor(Y)))));
}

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

void TStaticTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (text_.OnLineClicked && event->button() == Qt::LeftButton) event->accept();
    else QLabel::mousePressEvent(event);
}

void TStaticTextWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!text_.OnLineClicked || event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
    const int spacing = fontMetrics().lineSpacing();
    const double y = event->position().y() - contentsRect().top();
    if (spacing > 0 && y >= 0) text_.UserClickedLine(static_cast<int>(y / spacing));
}

TButtonWidget::TButtonWidget(TButton& button, QWidget* parent)
    : QPushButton(parent), TWidgetPeer(button, *this), button_(button)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { button_.UserClick(); });
}

void TButtonWidget::Sync()
{
    setText(ToQString(button_.Caption()));
    SyncCommon();
}

TEditWidget::TEditWidget(TEdit& edit, QWidget* parent) : QLineEdit(parent), TWidgetPeer(edit, *this), edit_(edit)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { edit_.UserEdit(text.toStdString()); });
}

void TEditWidget::Sync()
{
    if (text() != ToQString(edit_.Text())) setText(ToQString(edit_.Text()));
    SyncCommon();
}

TSpinLineEdit::TSpinLineEdit(TSpinEdit& spin, QWidget* parent) : QLineEdit(parent), spin_(spin)
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { spin_.UserEdit(text.toStdString()); });
}

void TSpinLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (!spin_.KeyPressed(KeyPressOf(*event))) QLineEdit::keyPressEvent(event);
}

TSpinArrow::TSpinArrow(TSpinEdit& spin, Qt::ArrowType arrow, int direction, QWidget* parent)
    : QToolButton(parent), spin_(spin), direction_(direction)
{
    setArrowType(arrow);
    setFocusPolicy(Qt::NoFocus);
}

void TSpinArrow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return event->ignore();
    spin_.PressArrow(direction_);
}

void TSpinArrow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) spin_.ReleaseArrow();
}

void TSpinArrow::mouseMoveEvent(QMouseEvent*) {}

TSpinEditWidget::TSpinEditWidget(TSpinEdit& spin, QWidget* parent)
    : QWidget(parent), TWidgetPeer(spin, *this), spin_(spin), editor_(new TSpinLineEdit(spin, this)),
      up_(new TSpinArrow(spin, Qt::UpArrow, 1, this)), down_(new TSpinArrow(spin, Qt::DownArrow, -1, this))
{
    setFocusProxy(editor_);
    setFocusPolicy(Qt::StrongFocus);
    connect(&repeat_, &QTimer::timeout, this, [this] { spin_.RepeatArrow(); });
}

void TSpinEditWidget::Sync()
{
    if (editor_->text() != ToQString(spin_.Text())) editor_->setText(ToQString(spin_.Text()));
    SyncCommon();
    editor_->setGeometry(ToQRect(spin_.FieldPlace()));
    up_->setGeometry(ToQRect(spin_.ArrowPlace(1)));
    down_->setGeometry(ToQRect(spin_.ArrowPlace(-1)));
    SyncArrows();
}

void TSpinEditWidget::SyncArrows()
{
    const int held = spin_.HeldArrow();
    up_->setDown(held > 0);
    down_->setDown(held < 0);
    if (!held) repeat_.stop();
    else if (!repeat_.isActive() || repeat_.interval() != spin_.RepeatDelay()) repeat_.start(spin_.RepeatDelay());
}

void TSpinEditWidget::TakeFocus()
{
    // Qt reports the move at once, through TQtBackend's focus tracking, to the form.
    editor_->setFocus(Qt::MouseFocusReason);
}
