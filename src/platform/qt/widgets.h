// The Qt widgets that show the forms and controls on screen. Each widget is
// the peer of one control: Sync() copies the control's properties onto the
// widget, and the user's input goes back plainly into the control's entry
// points, which report a fault themselves.
#pragma once

#include "platform/forms.h"

#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

// What every widget peer shares: its control and the common properties.
class TWidgetPeer : public TPeer {
public:
    TWidgetPeer(TControl& control, QWidget& widget) : control_(control), widget_(widget) {}
    TControl& Control() const { return control_; }
    // Returns the peer of w or of its nearest ancestor that has one, or null.
    static TWidgetPeer* Of(QWidget* w);

protected:
    // Copies bounds (or the parent's inside, for alClient), visibility, enabled state and font.
    void SyncCommon();

private:
    TControl& control_;
    QWidget& widget_;
};

// Returns the files of a drag or drop that lie on this machine, in their order: the URLs of
// other schemes or of other hosts are left out.
std::vector<TChosenFile> LocalFilesOf(const QMimeData* data);

// Returns the screen font for font: its family where installed, else the first installed fallback, at its pixel height.
QFont ScreenFont(const TFont& font);

// A top-level window, on screen while its form is Showing.
class TFormWidget : public QWidget, public TWidgetPeer {
public:
    explicit TFormWidget(TForm& form);
    void Sync() override;

protected:
    // Passes the keys that reach the window itself (none of its edits took them) to the form: by
    // their codes, then the characters they type.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Repaints the window from the controls on every expose of its native window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm& form_;
};

// A panel with a raised bevel one pixel wide.
class TPanelWidget : public QWidget, public TWidgetPeer {
public:
    TPanelWidget(TPanel& panel, QWidget* parent);
    void Sync() override { SyncCommon(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows its image's bitmap unscaled at the top-left corner, and passes the pointer, the wheel,
// the context menu and the local files dropped on it to the image. The widget's own pixels are
// the bitmap's.
class TImageWidget : public QWidget, public TWidgetPeer {
public:
    TImageWidget(TImage& image, QWidget* parent);
    // Also shows the image's cursor.
    void Sync() override;
    // Paints the bitmap's current content before returning.
    void Repaint() override;
    // Opens a QMenu of the menu's items at (X, Y); the item chosen or none goes back to the menu.
    void ShowPopupMenu(TPopupMenu& menu, double X, double Y) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Takes a drag that carries local files; refuses any other.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    // Passes the local files dropped, by name and path, to the image.
    void dropEvent(QDropEvent* event) override;

private:
    // Passes the move held back, if any: the latest of those that came while a drawing ran.
    void PassHeldMove();

    TImage& image_;
    QTimer moves_; // runs once the events in hand are done, to pass the latest move
    bool moveHeld_ = false;
    QPointF movePlace_;
    TShiftState moveShift_;
};

class TStaticTextWidget : public QLabel, public TWidgetPeer {
public:
    TStaticTextWidget(TStaticText& text, QWidget* parent);
    void Sync() override;

protected:
    // A left click on a text that takes clicks: the line under the release, by the font's line spacing.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TStaticText& text_;
};

class TButtonWidget : public QPushButton, public TWidgetPeer {
public:
    TButtonWidget(TButton& button, QWidget* parent);
    void Sync() override;

private:
    TButton& button_;
};

class TEditWidget : public QLineEdit, public TWidgetPeer {
public:
    TEditWidget(TEdit& edit, QWidget* parent);
    void Sync() override;

private:
    TEdit& edit_;
};

// The text field of a spin edit: refuses keys that cannot be part of a number, steps on Up and Down.
class TSpinLineEdit : public QLineEdit {
public:
    TSpinLineEdit(TSpinEdit& spin, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TSpinEdit& spin_;
};

// An arrow button of a spin edit. The spin edit's model decides what a press, a held arrow and
// a release do, and whether the arrow shows pressed; the button only passes the mouse on. Qt's
// own press state is left out, so that the arrow a fault let go of is not pressed again by a
// mere move of the mouse that is still held down.
class TSpinArrow : public QToolButton {
public:
    TSpinArrow(TSpinEdit& spin, Qt::ArrowType arrow, int direction, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TSpinEdit& spin_;
    int direction_;
};

// A spin edit: a text field with an up and a down arrow button that repeat while held, where the
// spin edit places them.
class TSpinEditWidget : public QWidget, public TWidgetPeer {
public:
    TSpinEditWidget(TSpinEdit& spin, QWidget* parent);
    // Copies the text, the common properties, the parts' places and the held arrow: its look
    // and the repeat timer.
    void Sync() override;
    void TakeFocus() override;
    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    // Returns whether the repeat timer of a held arrow runs.
    bool Repeating() const { return repeat_.isActive(); }

private:
    void SyncArrows();

    TSpinEdit& spin_;
    QTimer repeat_; // runs while an arrow is held; the model gives its interval
    TSpinLineEdit* editor_;
    TSpinArrow* up_;
    TSpinArrow* down_;
};
