/*
 * Each setter stores its argument and ends in Refresh, which clamps the value and pushes the
 * result out to the fill's anchor and the graphic's tint. Awake and OnValidate run the same step.
 * Code that writes the public fields directly must get one of these to run before the fill and
 * tint follow.
 */
#include "platform/ui/Slider.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawRanges.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace platform {

void Slider::Describe(ClassBuilder<Slider>& d) {
    d.Field("minValue", &Slider::minValue, DrawRanges::SliderValue());
    d.Field("maxValue", &Slider::maxValue, DrawRanges::SliderValue());
    d.Field("value", &Slider::value, DrawRanges::SliderValue());
    d.Field("interactable", &Slider::interactable);
    d.Field("fillRect", &Slider::fillRect);
    d.Field("targetGraphic", &Slider::targetGraphic);
    d.Field("normalColor", &Slider::normalColor);
    d.Field("disabledColor", &Slider::disabledColor);
    d.Field("colorMultiplier", &Slider::colorMultiplier, DrawRanges::ColorMultiplier());
}

void Slider::SetValue(float v) {
    value = v;
    Refresh();
}

float Slider::NormalizedValue() const {
    // Guards the division below; a range of 10 to 30 with value 15 gives 0.25.
    if (maxValue <= minValue) return 0;
    return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetColorMultiplier(float multiplier) {
    colorMultiplier = multiplier;
    Refresh();
}

void Slider::SetInteractable(bool on) {
    interactable = on;
    Refresh();
}

Color Slider::CurrentTint() const {
    const Color base = interactable ? normalColor : disabledColor;
    // Alpha is multiplied as well: 0.5 with a multiplier of 2 becomes 1.
    return {base.r * colorMultiplier, base.g * colorMultiplier, base.b * colorMultiplier,
            base.a * colorMultiplier};
}

void Slider::Awake() {
    Refresh();
}

void Slider::OnValidate() {
    Refresh();
}

void Slider::Refresh() {
    // An empty or reversed range leaves the value as it is, while the fill goes to 0.
    if (maxValue > minValue) value = math::Clamp(value, minValue, maxValue);
    if (fillRect) {
        if (UiRect* rect = fillRect->GetComponent<UiRect>()) rect->anchorMax.x = NormalizedValue();
    }
    if (targetGraphic) targetGraphic->SetTint(CurrentTint());
}

}  // namespace platform
