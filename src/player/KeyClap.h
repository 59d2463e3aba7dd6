#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

// Claps from the keyboard or a gamepad: holding Space (a gamepad's A button) is a touch held
// where this object stands on the screen, and letting go lifts it, so the clap it makes is the
// one a finger on the player would make. Sits beside the clap surface on the player.
class KeyClap : public platform::Component {
  public:
    void Update() override;
    void OnDisable() override;

  private:
    platform::Vector2 OnScreen() const;

    bool pressed = false;
};

}  // namespace Dusklore
