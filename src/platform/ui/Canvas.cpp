#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"

namespace platform {

void Canvas::Describe(ClassBuilder<Canvas>& d) {
    d.Field("referenceWidth", &Canvas::referenceWidth);
    d.Field("referenceHeight", &Canvas::referenceHeight);
    d.Field("match", &Canvas::match);
    d.Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactor() const {
    if (referenceWidth <= 0 || referenceHeight <= 0 || Screen::Width() <= 0 ||
        Screen::Height() <= 0)
        return 1;
    // Blending in log space keeps a half-way match fair to both axes.
    const float byWidth = std::log2(Screen::Width() / referenceWidth);
    const float byHeight = std::log2(Screen::Height() / referenceHeight);
    return std::exp2(math::Lerp(byWidth, byHeight, math::Clamp01(match)));
}

}  // namespace platform
