#pragma once

#include "platform/render/ScreenRect.h"

namespace platform {

class Canvas;
class SceneObject;

// Where interface objects are on the present screen.
class UiLayout {
  public:
    // The nearest Canvas at or above the object, or none: then the object is not part of a
    // screen-space interface.
    static Canvas* CanvasOf(const SceneObject& object);
    // The object's rectangle in screen pixels; a canvas covers the whole screen.
    static ScreenRect RectOf(const SceneObject& object);
    // Pixels per canvas unit for the object (1 outside a canvas).
    static float ScaleOf(const SceneObject& object);
};

}  // namespace platform
