#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"

namespace platform {

// The root of a screen-space interface: everything below it is laid out on the whole screen
// and drawn over the world. Layouts are made for a reference screen in canvas units; the
// scale factor from canvas units to pixels follows the real screen's width (`match` 0), its
// height (`match` 1), or a geometric blend of the two, so a layout fits any screen shape.
// Canvases draw in rising `sortingOrder`, ties in scene order.
class Canvas : public Component {
  public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    float match = 0.5f;
    int sortingOrder = 0;
    // Canvas units kept clear along the left and bottom (`safeInsetMin`) and the right and top
    // (`safeInsetMax`) edges, where a phone's notch, rounded corners and gesture bar may cover
    // the screen. Only objects whose UiRect asks for the safe area lay out inside it.
    Vector2 safeInsetMin;
    Vector2 safeInsetMax;

    static void Describe(ClassBuilder<Canvas>& d);
    // Pixels per canvas unit on the present screen.
    float ScaleFactor() const;
    // The screen less the safe insets, in pixels.
    ScreenRect SafeRect() const;
};

}  // namespace platform
