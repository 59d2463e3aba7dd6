#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace Dusklore {

class Stage;

// The stage's pause control: pauses the stage and shows `menu`, or resumes it and hides the
// menu, whichever fits the stage's present state (the ad menu may have paused it too). Escape
// (a gamepad's Start) toggles it; losing the player's attention (the window losing focus or
// being minimised) pauses a running stage, and nothing resumes it but the player.
class PauseToggle : public platform::Component {
  public:
    Stage* stage = nullptr;
    // Shown while paused; may be absent.
    platform::SceneObject* menu = nullptr;

    static void Describe(platform::ClassBuilder<PauseToggle>& d);

    void Toggle();
    void Update() override;
};

}  // namespace Dusklore
