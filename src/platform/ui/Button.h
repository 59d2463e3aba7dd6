#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

namespace platform {

// A pressable area: its object's interface rectangle. A press (a touch or a click on it,
// through UiModule::PointerPressed, or Press() from code) raises `onClick` while the button
// is active, enabled and interactable.
class Button : public Component {
  public:
    SceneEvent onClick;
    bool interactable = true;

    static void Describe(ClassBuilder<Button>& d);

    // True when the press was taken and `onClick` raised.
    bool Press();
    bool CanPress() const { return interactable && IsActiveAndEnabled(); }

  private:
    void PressFromEvent();
};

}  // namespace platform
