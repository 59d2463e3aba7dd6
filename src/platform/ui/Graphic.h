#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Base of the interface's visible pieces (images, texts). A graphic draws in `color`, times
// a tint that widgets such as a slider set, times its display alpha. The display alpha
// moves linearly to a target over seconds of game time, so it stands still while the time
// scale is 0; a new fade replaces a running one from wherever that one had got to.
class Graphic : public Component {
  public:
    Color color = Color::White();

    static void Describe(ClassBuilder<Graphic>& d);

    // Fades the display alpha from its present value to `alpha` over `duration` seconds of
    // game time; a duration of 0 or less sets it at once.
    void CrossFadeAlpha(float alpha, float duration);
    // The display alpha now (1 until a fade says otherwise).
    float DisplayAlpha() const;
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // What is drawn: `color` times the tint, with alpha times the display alpha.
    Color DrawColor() const;

  protected:
    Graphic() = default;

  private:
    Color tint_ = Color::White();
    float fromAlpha_ = 1;
    float toAlpha_ = 1;
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
};

}  // namespace platform
