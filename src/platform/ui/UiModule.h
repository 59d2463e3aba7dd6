#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Button;
class Canvas;
class Scene;

// The interface's side of pointer input, for the input service to call.
class UiModule {
  public:
    // A touch or click at `screenPos` (pixels from the bottom-left): presses the top-most
    // pressable button under it, the one drawn last. True when a button took it.
    static bool PointerPressed(Vector2 screenPos);
    // The top-most pressable button at `screenPos`, or null.
    static Button* ButtonAt(Vector2 screenPos);
    // The active canvases of a scene in drawing order; none while the interface is hidden.
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
    // Hidden, the screen interface is as if no canvas were active: nothing of it is drawn or
    // pressed, and labels in the world need not give way to it. For pictures of the world
    // alone. Shown when an engine starts; the setting outlives scene loads.
    static void SetInterfaceHidden(bool hidden);
    static bool InterfaceHidden();
};

}  // namespace platform
