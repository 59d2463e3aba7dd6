/*
 * Decides which canvases show and which button a point hits. CanvasesInDrawOrder lists the
 * canvases back to front, and ButtonAt walks that list and each canvas's buttons backwards, so the
 * first hit is the one listed last. Hiding the interface empties the list, which leaves nothing to
 * press either.
 */
#include "platform/ui/UiModule.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {
struct InterfaceState {
    bool hidden = false;
};
}  // namespace

void UiModule::SetInterfaceHidden(bool hidden) {
    Services::Get<InterfaceState>().hidden = hidden;
}

bool UiModule::InterfaceHidden() {
    return Services::Get<InterfaceState>().hidden;
}

std::vector<Canvas*> UiModule::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    if (InterfaceHidden()) return canvases;
    for (Canvas* c : scene.FindComponents<Canvas>()) {
        // A canvas inside another is part of that one's drawing.
        const SceneObject* parent = c->Object().Parent();
        if (c->IsActiveAndEnabled() && !(parent && UiLayout::CanvasOf(*parent)))
            canvases.push_back(c);
    }
    // The sort is stable, so canvases with equal sortingOrder keep the order in which the scene
    // gave them: orders 1, 0, 1 become 0, first 1, second 1.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

bool UiModule::PointerPressed(Vector2 screenPos) {
    Button* button = ButtonAt(screenPos);
    return button && button->Press();
}

Button* UiModule::ButtonAt(Vector2 screenPos) {
    if (!Engine::Exists() || !Engine::Get().HasScene()) return nullptr;
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(Engine::Get().ActiveScene());
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Button*> buttons = (*canvas)->Object().GetComponentsInChildren<Button>();
        for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
            // A button that cannot be pressed does not block the point; the search goes on to the
            // ones beneath it.
            if ((*b)->CanPress() && UiLayout::RectOf((*b)->Object()).Contains(screenPos)) return *b;
        }
    }
    return nullptr;
}

}  // namespace platform
