#include "platform/ui/UiLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace platform {

Canvas* UiLayout::CanvasOf(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

float UiLayout::ScaleOf(const SceneObject& object) {
    const Canvas* canvas = CanvasOf(object);
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

ScreenRect UiLayout::RectOf(const SceneObject& object) {
    const ScreenRect screen{0, 0, static_cast<float>(Screen::Width()),
                            static_cast<float>(Screen::Height())};
    if (object.GetComponent<Canvas>()) return screen;
    const SceneObject* parent = object.Parent();
    ScreenRect outer = parent ? RectOf(*parent) : screen;
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) return outer;
    if (rect->safeArea && parent) {
        if (const Canvas* canvas = parent->GetComponent<Canvas>()) outer = canvas->SafeRect();
    }
    const float scale = ScaleOf(object);
    const Vector2 spanMin{outer.x + outer.width * rect->anchorMin.x,
                          outer.y + outer.height * rect->anchorMin.y};
    const Vector2 spanMax{outer.x + outer.width * rect->anchorMax.x,
                          outer.y + outer.height * rect->anchorMax.y};
    const Vector2 size{spanMax.x - spanMin.x + rect->size.x * scale,
                       spanMax.y - spanMin.y + rect->size.y * scale};
    const Vector2 pivotAt{
        spanMin.x + (spanMax.x - spanMin.x) * rect->pivot.x + rect->position.x * scale,
        spanMin.y + (spanMax.y - spanMin.y) * rect->pivot.y + rect->position.y * scale};
    return {pivotAt.x - size.x * rect->pivot.x, pivotAt.y - size.y * rect->pivot.y, size.x, size.y};
}

}  // namespace platform
