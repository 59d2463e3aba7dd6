/*
 * A fade is stored as its two ends and a start time, and the alpha is computed when asked for, so
 * nothing runs per frame.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace platform {

void Graphic::Describe(ClassBuilder<Graphic>& d) {
    d.Field("color", &Graphic::color);
}

void Graphic::CrossFadeAlpha(float alpha, float duration) {
    // Read before the other fade fields change, since it is computed from them.
    fromAlpha_ = DisplayAlpha();
    toAlpha_ = alpha;
    fadeStart_ = Time::GameTime();
    fadeDuration_ = duration > 0 ? duration : 0;
}

float Graphic::DisplayAlpha() const {
    if (fadeDuration_ <= 0) return toAlpha_;
    const float t =
        math::Clamp01(static_cast<float>((Time::GameTime() - fadeStart_) / fadeDuration_));
    return math::Lerp(fromAlpha_, toAlpha_, t);
}

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    c.a *= DisplayAlpha();
    return c;
}

}  // namespace platform
