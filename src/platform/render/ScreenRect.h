#pragma once

#include "platform/core/Math.h"

namespace platform {

// A rectangle on the screen in pixels, `x` and `y` its bottom-left corner measured from the
// screen's bottom-left corner.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Top() const { return y + height; }
    constexpr Vector2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the bottom-left, excluded on the top-right, so two rects that share
    // an edge never both contain a point.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < Right() && p.y >= y && p.y < Top();
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

}  // namespace platform
