/*
 * A press passes one gate, CanPress, before the event is raised; the registered operation takes
 * the same path and drops the result.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void Button::Describe(ClassBuilder<Button>& d) {
    d.Field("onClick", &Button::onClick);
    d.Field("interactable", &Button::interactable);
    d.Operation("Press", &Button::PressFromEvent);
}

bool Button::Press() {
    if (!CanPress()) return false;
    onClick.Invoke();
    return true;
}

void Button::PressFromEvent() {
    Press();
}

}  // namespace platform
