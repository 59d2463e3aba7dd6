/*
 * Turns the reference size into one pixels-per-unit factor for the present screen, then uses that
 * factor to cut the insets off the screen in pixels. Both are worked out afresh at each call, so a
 * changed screen size needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawRanges.h"

namespace platform {

void Canvas::Describe(ClassBuilder<Canvas>& d) {
    d.Field("referenceWidth", &Canvas::referenceWidth, DrawRanges::ReferenceSize());
    d.Field("referenceHeight", &Canvas::referenceHeight, DrawRanges::ReferenceSize());
    d.Field("match", &Canvas::match, DrawRanges::Fraction());
    d.Field("sortingOrder", &Canvas::sortingOrder);
    d.Field("safeInsetMin", &Canvas::safeInsetMin, DrawRanges::UiInset());
    d.Field("safeInsetMax", &Canvas::safeInsetMax, DrawRanges::UiInset());
}

ScreenRect Canvas::SafeRect() const {
    const float scale = ScaleFactor();
    const Vector2 low = safeInsetMin * scale;
    const Vector2 high = safeInsetMax * scale;
    return {low.x, low.y, static_cast<float>(Screen::Width()) - low.x - high.x,
            static_cast<float>(Screen::Height()) - low.y - high.y};
}

float Canvas::ScaleFactor() const {
    // The logarithms below need positive sizes; 1 makes a canvas unit one pixel.
    if (referenceWidth <= 0 || referenceHeight <= 0 || Screen::Width() <= 0 ||
        Screen::Height() <= 0)
        return 1;
    // Blending in log space keeps a half-way match fair to both axes.
    const float byWidth = std::log2(Screen::Width() / referenceWidth);
    // With a 1080 by 1920 reference on a 2160 by 1920 screen the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    const float byHeight = std::log2(Screen::Height() / referenceHeight);
    return std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(match)));
}

}  // namespace platform
