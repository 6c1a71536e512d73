// The Qt widgets that show the forms and controls on screen. Each widget is
// the peer of one control: Sync() copies the control's properties onto the
// widget, and the user's input goes back into the control, every handler it
// runs passing through Application->Dispatch so that a fault is reported.
#pragma once

#include "platform/forms.h"

#include <QLabel>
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

// Returns the screen font for font: its family where installed, else the fallback, at its pixel height.
QFont ScreenFont(const TFont& font);

// A top-level window. It is shown only once its form's construction has ended.
class TFormWidget : public QWidget, public TWidgetPeer {
public:
    explicit TFormWidget(TForm& form);
    void Sync() override;
    // Lets the window appear from now on whenever its form is visible.
    void AllowShow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    TForm& form_;
    bool showAllowed_ = false;
};

// A panel with a raised bevel one pixel wide.
class TPanelWidget : public QWidget, public TWidgetPeer {
public:
    TPanelWidget(TPanel& panel, QWidget* parent);
    void Sync() override { SyncCommon(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows its image's bitmap unscaled at the top-left corner.
class TImageWidget : public QWidget, public TWidgetPeer {
public:
    TImageWidget(TImage& image, QWidget* parent);
    void Sync() override { SyncCommon(); }
    // Paints the bitmap's current content before returning.
    void Repaint() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TImage& image_;
};

class TStaticTextWidget : public QLabel, public TWidgetPeer {
public:
    TStaticTextWidget(TStaticText& text, QWidget* parent);
    void Sync() override;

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
    TSpinLineEdit(TSpinEdit& spin, QWidget* parent, std::function<void(int)> step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TSpinEdit& spin_;
    std::function<void(int)> step_;
};

// A spin edit: a text field with an up and a down arrow button that repeat while held.
class TSpinEditWidget : public QWidget, public TWidgetPeer {
public:
    TSpinEditWidget(TSpinEdit& spin, QWidget* parent);
    void Sync() override;
    QLineEdit* Editor() const { return editor_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Holding an arrow down steps at once, again after 400 ms and then every 100 ms.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    QToolButton* MakeArrow(Qt::ArrowType arrow, int direction);
    // Steps once; a fault stops the repetition.
    void Step(int direction);

    TSpinEdit& spin_;
    QTimer repeat_; // before the arrows, which connect to it
    int repeatDirection_ = 0;
    TSpinLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
};
