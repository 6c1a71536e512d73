/*
 * Each new value is first brought onto the grid of allowed values by Snapped or ValueAfterKey,
 * then stored by MoveTo, which calls Changed before OnChange. Setters go there directly, while
 * keys and mouse moves go through the form's Dispatch, and only while the form takes input.
 * LastValue is computed afresh from range and step, so changing either leaves nothing stale.
 */
#include "slider.h"

#include <algorithm>

TSlider::TSlider(TControl* parent, std::string name, int minValue, int maxValue, int step, int value)
    : TControl(parent, std::move(name)), minValue_(minValue), maxValue_(std::max(minValue, maxValue)),
      step_(std::max(step, 1)), value_(minValue)
{
    // Stored directly, so construction runs neither Changed nor OnChange.
    value_ = Snapped(value);
}

int TSlider::PageStep() const
{
    if (pageStep_ > 0) return pageStep_;
    const long long steps = (static_cast<long long>(LastValue()) - minValue_) / step_;
    // For 0..100 by 3, LastValue is 99: 33 steps, a tenth is 3, so the page is 9.
    return static_cast<int>(std::max(1LL, steps / 10) * step_);
}

int TSlider::LastValue() const
{
    // Widened because the span of two ints can exceed an int.
    const long long span = static_cast<long long>(maxValue_) - minValue_;
    return static_cast<int>(minValue_ + span / step_ * step_);
}

int TSlider::Snapped(long long value) const
{
    const long long last = LastValue();
    if (value <= minValue_) return minValue_;
    if (value >= last) return static_cast<int>(last);
    const long long offset = value - minValue_, below = offset / step_ * step_;
    // From 0 by 10, 25 has below 20 and remainder 5, so the tie gives 30.
    const long long nearest = offset - below >= step_ - (offset - below) ? below + step_ : below;
    return static_cast<int>(minValue_ + nearest);
}

int TSlider::ValueAfterKey(TKey key) const
{
    const long long v = value_;
    switch (key) {
    case TKey::Left: case TKey::Down: return Snapped(v - step_);
    case TKey::Right: case TKey::Up: return Snapped(v + step_);
    case TKey::PageDown: return Snapped(v - PageStep());
    case TKey::PageUp: return Snapped(v + PageStep());
    case TKey::Home: return minValue_;
    case TKey::End: return LastValue();
    case TKey::Enter: case TKey::Other: break;
    }
    return value_;
}

void TSlider::MoveTo(int value)
{
    const bool changed = value != value_;
    value_ = value;
    // Runs even when the value is unchanged: a thumb dragged from 20 to 22 with step 10 must
    // return to 20.
    Changed();
    if (changed && OnChange) OnChange(this);
}

void TSlider::SetValue(int value) { MoveTo(Snapped(value)); }

void TSlider::SetRange(int minValue, int maxValue)
{
    minValue_ = minValue;
    maxValue_ = std::max(minValue, maxValue);
    MoveTo(Snapped(value_));
}

void TSlider::SetStep(int step)
{
    step_ = std::max(step, 1);
    // With 0..100, a value of 50 becomes 60 when the step becomes 20, and OnChange runs.
    MoveTo(Snapped(value_));
}

void TSlider::SetPageStep(int pageStep)
{
    pageStep_ = std::max(pageStep, 0);
    Changed();
}

void TSlider::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Changed();
}

std::unique_ptr<TPeer> TSlider::MakePeer(TPeerFactory& factory, TPeer* parent) { return factory.MakeSlider(*this, *parent); }

bool TSlider::KeyDown(TKey key)
{
    if (key == TKey::Enter || key == TKey::Other) return false;
    TForm* form = OwnerForm();
    if (form->TakesInput()) form->Dispatch([this, key] { MoveTo(ValueAfterKey(key)); });
    return true;
}

void TSlider::UserMoved(int value)
{
    TForm* form = OwnerForm();
    if (form->TakesInput()) form->Dispatch([this, value] { MoveTo(Snapped(value)); });
    else Changed(); // the thumb goes back to where the slider keeps it
}
