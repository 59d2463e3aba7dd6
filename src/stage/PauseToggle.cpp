/*
 * Polls the input in Update and turns Escape or a lost focus into a single Toggle, which asks the
 * stage for its state instead of keeping one.
 */
#include "stage/PauseToggle.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "stage/Stage.h"

namespace Dusklore {

void PauseToggle::Describe(platform::ClassBuilder<PauseToggle>& d) {
    d.Field("stage", &PauseToggle::stage);
    d.Field("menu", &PauseToggle::menu);
    d.Operation("Toggle", &PauseToggle::Toggle);
}

void PauseToggle::Toggle() {
    if (!stage) return;
    if (stage->IsPaused())
        stage->Resume();
    else
        stage->Pause();
    // Read again after the switch, so the menu follows the new state.
    if (menu) menu->SetActive(stage->IsPaused());
}

void PauseToggle::Update() {
    if (!stage) return;
    if (platform::Input::GetKeyDown("Escape")) {
        // Tested first, so a frame with both Escape and a lost focus toggles only once.
        Toggle();
    } else if (platform::Input::FocusLost() && !stage->IsPaused()) {
        Toggle();
    }
}

}  // namespace Dusklore
