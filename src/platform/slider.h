// A slider: a thumb moved along a track over whole numbers, by the mouse and by the keys.
//
// The rules live here, the peers only show the thumb where Value() is and pass the user's input
// in: the values the thumb can take are MinValue + k * Step within MaxValue (the largest of them
// is LastValue); a value set or moved to is brought into the range and onto the nearest of them
// (a tie goes up); Left and Down step down, Right and Up step up, Page Down and Page Up move by
// PageStep, Home goes to MinValue and End to LastValue; OnChange runs only when Value changes.
// The slider is named to assistive technology by its Caption (its accessible name).
#pragma once

#include "forms.h"

#include <string>

class TSlider : public TControl {
public:
    TSlider(TControl* parent, std::string name, int minValue, int maxValue, int step, int value);

    // Return the range's ends, as set (MaxValue never below MinValue).
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // Returns the distance between two values the thumb can take, at least 1.
    int Step() const { return step_; }
    // Returns how far Page Up and Page Down move: set, or by default a tenth of the range in
    // whole steps, at least one step.
    int PageStep() const;
    // Returns where the thumb is: always one of the values it can take.
    int Value() const { return value_; }
    // Returns the largest value the thumb can take: the last MinValue + k * Step within MaxValue.
    int LastValue() const;
    // Returns value brought into MinValue..LastValue and onto the nearest value the thumb can
    // take, a tie going to the larger one.
    int Snapped(long long value) const;
    // Returns the value that key moves the thumb to from where it is (snapped, in the range), or
    // the value itself for a key that means nothing to a slider.
    int ValueAfterKey(TKey key) const;
    // Returns the accessible name: what a screen reader calls the slider.
    const std::string& Caption() const { return caption_; }

    // Moves the thumb to Snapped(value); runs OnChange when that changes Value.
    void SetValue(int value);
    // Sets the range (a maxValue below minValue is taken as minValue) and snaps the value anew.
    void SetRange(int minValue, int maxValue);
    // Sets the step (below 1: 1) and snaps the value anew.
    void SetStep(int step);
    // Sets how far Page Up and Page Down move (0: the default, a tenth of the range).
    void SetPageStep(int pageStep);
    void SetCaption(const std::string& caption);

    bool CanFocus() const override { return Visible() && Enabled(); }
    TNotifyEvent OnChange;
    std::unique_ptr<TPeer> MakePeer(TPeerFactory& factory, TPeer* parent) override;

    // --- The user's input, each run inside the form's Dispatch, none while the error box is open ---
    // The user pressed key on the slider: moves the thumb as ValueAfterKey says. Returns whether
    // the key is the slider's (its toolkit then leaves it alone); true for all while the box is open.
    bool KeyDown(TKey key);
    // The user moved the thumb with the mouse (a drag, a click on the track, the wheel) to value,
    // as the toolkit counts it: the thumb goes to Snapped(value), and the peer shows it there.
    void UserMoved(int value);

private:
    // Moves to value (already snapped): the peer shows it, then OnChange runs if it changed.
    void MoveTo(int value);

    int minValue_, maxValue_, step_;
    int pageStep_ = 0;
    int value_;
    std::string caption_;
};
