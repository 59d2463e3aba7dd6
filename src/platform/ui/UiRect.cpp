#include "platform/ui/UiRect.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void UiRect::Describe(ClassBuilder<UiRect>& d) {
    d.Field("anchorMin", &UiRect::anchorMin);
    d.Field("anchorMax", &UiRect::anchorMax);
    d.Field("pivot", &UiRect::pivot);
    d.Field("position", &UiRect::position);
    d.Field("size", &UiRect::size);
    d.Field("safeArea", &UiRect::safeArea);
}

void UiRect::Pin(Vector2 anchor, Vector2 offset, Vector2 objectSize) {
    anchorMin = anchorMax = pivot = anchor;
    position = offset;
    size = objectSize;
}

void UiRect::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    position = {};
    size = {-2 * margin, -2 * margin};
}

}  // namespace platform
