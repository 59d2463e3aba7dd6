#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Where an interface object sits inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle from its bottom-left corner (0, 0) to its top-right (1, 1): equal
// anchors pin the object to one point of the parent (a corner, an edge's middle, the centre),
// different ones stretch it with the parent. `position` is the offset in canvas units of the
// object's pivot from that anchor point; `size` is the size in canvas units added to the
// anchors' span; `pivot` is the object's own reference point as a fraction of its size.
// An interface object without a UiRect fills its parent's rectangle. With `safeArea` set, an
// object directly below a canvas lays out in the canvas's safe area instead of the whole
// screen.
class UiRect : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
    bool safeArea = false;

    static void Describe(ClassBuilder<UiRect>& d);
    // Pins the object to one point of its parent, pivot on that point.
    void Pin(Vector2 anchor, Vector2 offset, Vector2 objectSize);
    // Fills the parent with a margin (canvas units) on every side.
    void Stretch(float margin = 0);
};

}  // namespace platform
