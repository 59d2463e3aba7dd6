/*
 * Registers the layout fields under their names and offers two presets that overwrite every field
 * but safeArea.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawRanges.h"

namespace platform {

void UiRect::Describe(ClassBuilder<UiRect>& d) {
    d.Field("anchorMin", &UiRect::anchorMin, DrawRanges::Proportion());
    d.Field("anchorMax", &UiRect::anchorMax, DrawRanges::Proportion());
    d.Field("pivot", &UiRect::pivot, DrawRanges::Proportion());
    d.Field("position", &UiRect::position, DrawRanges::UiLength());
    d.Field("size", &UiRect::size, DrawRanges::UiLength());
    d.Field("safeArea", &UiRect::safeArea);
}

void UiRect::Pin(Vector2 anchor, Vector2 offset, Vector2 objectSize) {
    // Sharing one value lines up matching points: anchor (1, 1) puts the object's top-right corner
    // on the parent's.
    anchorMin = anchorMax = pivot = anchor;
    position = offset;
    size = objectSize;
}

void UiRect::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    position = {};
    // Size adds to the anchors' span, so a margin of 10 in a parent 300 wide gives 300 - 20 = 280.
    size = {-2 * margin, -2 * margin};
}

}  // namespace platform
