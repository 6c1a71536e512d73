/*
 * Builds the lab's window and carries values both ways between its sliders and a set of break
 * settings. A slider the user moves rewrites its own setting and passes the whole set to OnBreak;
 * ShowState goes the other way and puts given settings on the controls. The showing_ flag keeps
 * the two directions apart.
 */
#include "Interaction/ContinuityLabForm.h"

#include "platform/slider.h"

#include <cmath>

namespace {

// The window's grid: a row for the seam, one for each slider, one for Join again and the verdict.
constexpr int kMargin = 8, kRowHeight = 28, kLabelWidth = 50, kSliderWidth = 170, kValueWidth = 100, kTextWidth = 330;

// Returns the position (0..100) nearest value on slider's positions.
int PositionOf(const TBreakSlider& slider, double value)
{
    // Strict comparison keeps the lower of two equally near positions, and a NaN value leaves the
    // slider at rest.
    int best = kSliderRest;
    double distance = INFINITY;
    for (int k = 0; k < kSliderPositions; ++k)
        if (const double d = std::fabs(SliderValue(slider, k) - value); d < distance) distance = d, best = k;
    return best;
}

} // namespace

TContinuityLab_Form::TContinuityLab_Form() : TForm("ContinuityLab_Form", "Continuity lab")
{
    SetBounds(0, 250, 0, 0); // below the panel, beside the view
    SetClosesOnEscape(true);
    SetClientWidth(2 * kMargin + kTextWidth);
    // Eight rows: the seam, five sliders, the button and the verdict, so 2 * 8 + 8 * 28 = 240
    // pixels.
    SetClientHeight(2 * kMargin + 8 * kRowHeight);
    SeamText = Add<TStaticText>("SeamText", "");
    SeamText->SetBounds(kMargin, kMargin, kTextWidth, 20);
    for (size_t n = 0; n < 5; ++n) {
        const TBreakSlider& slider = BreakSliders()[n];
        const int top = kMargin + static_cast<int>(n + 1) * kRowHeight;
        Labels[n] = Add<TStaticText>(std::string(slider.Label) + "Label", slider.Label);
        Labels[n]->SetBounds(kMargin, top + 4, kLabelWidth, 20);
        Sliders[n] = Add<TSlider>(std::string(slider.Label) + "Slider", 0, kSliderPositions - 1, 1, kSliderRest);
        Sliders[n]->SetCaption(slider.Label);
        Sliders[n]->SetBounds(kMargin + kLabelWidth, top, kSliderWidth, 24);
        Values[n] = Add<TStaticText>(std::string(slider.Label) + "Value", SliderText(slider, slider.Rest));
        Values[n]->SetBounds(kMargin + kLabelWidth + kSliderWidth + 8, top + 4, kValueWidth, 20);
        Sliders[n]->OnChange = [this, n](TControl*) {
            // Without this, positions set by ShowState would come back as the user's moves and
            // replace exact settings with the nearest slider steps.
            if (showing_) return;
            const TBreakSlider& s = BreakSliders()[n];
            // Only the moved slider's setting changes; the other four keep their exact values,
            // even between two positions.
            settings_.*s.Value = SliderValue(s, Sliders[n]->Value());
            Values[n]->SetCaption(SliderText(s, settings_.*s.Value));
            if (OnBreak) OnBreak(settings_, static_cast<int>(n) + 1);
        };
    }
    const int bottom = kMargin + 6 * kRowHeight;
    JoinAgain = Add<TButton>("JoinAgain", "Join again");
    JoinAgain->SetBounds(kMargin, bottom, 90, 24);
    JoinAgain->OnClick = [this](TControl*) {
        // The sliders and settings_ stay as they are here and change at the next ShowState.
        if (OnBreak) OnBreak(std::nullopt, 0);
    };
    Verdict = Add<TStaticText>("Verdict", "");
    Verdict->SetBounds(kMargin, bottom + kRowHeight, kTextWidth, 20);
}

void TContinuityLab_Form::ShowState(const std::string& seam, const std::optional<TBreakSettings>& settings,
                                    const std::array<bool, 5>& usable, const std::string& verdict)
{
    showing_ = true;
    settings_ = settings.value_or(TBreakSettings{});
    SeamText->SetCaption(seam);
    for (size_t n = 0; n < 5; ++n) {
        const TBreakSlider& slider = BreakSliders()[n];
        Sliders[n]->SetEnabled(usable[n]);
        Sliders[n]->SetValue(PositionOf(slider, settings_.*slider.Value));
        // The text gives the exact setting, which may lie between positions, while the slider
        // stands at the nearest one.
        Values[n]->SetCaption(usable[n] ? SliderText(slider, settings_.*slider.Value) : "no normal: a crease");
    }
    // A break with all settings at rest still counts as one, so it can be joined again.
    JoinAgain->SetEnabled(settings.has_value());
    Verdict->SetCaption("The join is " + verdict + ".");
    showing_ = false;
}
