// The Qt peer of a slider: a horizontal QSlider that shows the model's range, steps and value,
// and passes the keys and the mouse's moves to the model, which decides where the thumb goes.
#pragma once

#include "widgets.h"

#include "platform/slider.h"

#include <QSlider>

class TSliderWidget : public QSlider, public TWidgetPeer {
public:
    TSliderWidget(TSlider& slider, QWidget* parent);
    // Copies the range, the steps, the value, the accessible name and the common properties.
    void Sync() override;
    // Gives the slider the keyboard focus; Qt reports the move at once.
    void TakeFocus() override;

protected:
    // Passes the slider's keys to the model; the others go on to the form as usual.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TSlider& slider_;
    bool syncing_ = false; // the value changes because the model says so, not the user
};
