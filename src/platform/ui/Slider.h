#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic;
class SceneObject;

// A gauge: `value` between `minValue` and `maxValue` sets how far the fill object reaches
// across the slider from the left (the fill's UiRect right anchor). The target graphic is
// tinted with the tint colour of the slider's state (normal, or disabled when not
// interactable) times `colorMultiplier`; a multiplier above 1 brightens it, the drawn colour
// being clamped to white.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool interactable = true;
    SceneObject* fillRect = nullptr;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;

    static void Describe(ClassBuilder<Slider>& d);

    // Clamps to the range and updates the fill.
    void SetValue(float v);
    float Value() const { return value; }
    // 0 at `minValue`, 1 at `maxValue` (0 for an empty range).
    float NormalizedValue() const;
    void SetColorMultiplier(float multiplier);
    float ColorMultiplier() const { return colorMultiplier; }
    void SetInteractable(bool on);
    // The tint given to the target graphic.
    Color CurrentTint() const;

    void Awake() override;
    void OnValidate() override;

  private:
    void Refresh();
};

}  // namespace platform
