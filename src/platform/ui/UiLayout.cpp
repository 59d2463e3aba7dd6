/*
 * Finds an object's rectangle by walking up its parents to the nearest canvas, or to the root, and
 * applying each UiRect on the way back down. Each level hands its rectangle and an unchanged scale
 * to the one below. Nothing is cached, so each call repeats the walk.
 */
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

namespace {
ScreenRect Whole() {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

struct Placed {
    ScreenRect rect;
    // Pixels per canvas unit of the nearest canvas above, which the objects below it share.
    float scale;
};

// The rectangle of an object that holds no canvas, worked out from the nearest canvas above
// it (or the root) down.
Placed PlaceBelowCanvas(const SceneObject& object) {
    const SceneObject* parent = object.Parent();
    const Canvas* parentCanvas = parent ? parent->GetComponent<Canvas>() : nullptr;
    // The recursion ends at a parent that holds a canvas or at an object without a parent; with no
    // canvas, a unit is one pixel.
    Placed outer = parent && !parentCanvas
                       ? PlaceBelowCanvas(*parent)
                       : Placed{Whole(), parentCanvas ? parentCanvas->ScaleFactor() : 1.0f};
    const UiRect* rect = object.GetComponent<UiRect>();
    // An object without a UiRect passes its parent's rectangle on unchanged.
    if (!rect) return outer;
    ScreenRect within = outer.rect;
    // This applies only directly below a canvas; deeper objects stay within their parent's
    // rectangle.
    if (rect->safeArea && parentCanvas) within = parentCanvas->SafeRect();
    const float scale = outer.scale;
    const Vector2 spanMin{within.x + within.width * rect->anchorMin.x,
                          within.y + within.height * rect->anchorMin.y};
    const Vector2 spanMax{within.x + within.width * rect->anchorMax.x,
                          within.y + within.height * rect->anchorMax.y};
    // The size adds to the span between the anchors: in a rectangle 1000 wide, anchors 0 and 1
    // with size -100 at scale 2 give 800.
    const Vector2 size{spanMax.x - spanMin.x + rect->size.x * scale,
                       spanMax.y - spanMin.y + rect->size.y * scale};
    const Vector2 pivotAt{
        spanMin.x + (spanMax.x - spanMin.x) * rect->pivot.x + rect->position.x * scale,
        spanMin.y + (spanMax.y - spanMin.y) * rect->pivot.y + rect->position.y * scale};
    // Steps back from the pivot to the lower left corner: with pivot 0.5 and position 0, that 800
    // starts at 500 - 400 = 100.
    return {
        {pivotAt.x - size.x * rect->pivot.x, pivotAt.y - size.y * rect->pivot.y, size.x, size.y},
        scale};
}
}  // namespace

ScreenRect UiLayout::RectOf(const SceneObject& object) {
    if (object.GetComponent<Canvas>()) return Whole();
    return PlaceBelowCanvas(object).rect;
}

}  // namespace platform
