#include "slider_widget.h"

#include <QKeyEvent>

namespace {

// Returns the key as a slider takes it; every other key is Other.
TKey SliderKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return TKey::Left;
    case Qt::Key_Right: return TKey::Right;
    case Qt::Key_Up: return TKey::Up;
    case Qt::Key_Down: return TKey::Down;
    case Qt::Key_PageUp: return TKey::PageUp;
    case Qt::Key_PageDown: return TKey::PageDown;
    case Qt::Key_Home: return TKey::Home;
    case Qt::Key_End: return TKey::End;
    default: return TKey::Other;
    }
}

} // namespace

TSliderWidget::TSliderWidget(TSlider& slider, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), TWidgetPeer(slider, *this), slider_(slider)
{
    setFocusPolicy(Qt::StrongFocus);
    // A drag, a click on the track or the wheel moved the thumb (the keys never reach QSlider).
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        if (!syncing_) slider_.UserMoved(value);
    });
}

void TSliderWidget::Sync()
{
    syncing_ = true;
    setRange(slider_.MinValue(), slider_.LastValue());
    setSingleStep(slider_.Step());
    setPageStep(slider_.PageStep());
    if (value() != slider_.Value()) setValue(slider_.Value());
    syncing_ = false;
    const QString name = QString::fromStdString(slider_.Caption());
    if (accessibleName() != name) setAccessibleName(name);
    SyncCommon();
}

void TSliderWidget::TakeFocus()
{
    setFocus(Qt::MouseFocusReason);
}

void TSliderWidget::keyPressEvent(QKeyEvent* event)
{
    if (slider_.KeyDown(SliderKeyOf(event->key()))) return event->accept();
    QWidget::keyPressEvent(event);
}
