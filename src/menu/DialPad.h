#pragma once

#include "platform/core/Component.h"

namespace platform {
class Effector2D;
class Rigidbody2D;
}  // namespace platform

namespace Dusklore {

// Turns the menu's wheel from a gamepad or the keyboard: the left stick's sideways deflection,
// or a held shoulder button (the Left and Right arrow keys on a keyboard), gives the wheel a
// torque, to the right clockwise, as a finger would. While it turns the selection point lets go
// of the labels, and once the stick rests it pulls the nearest one in again. Sits beside the
// wheel's body.
class DialPad : public platform::Component {
  public:
    // Torque at full deflection.
    float torque = 5;
    // The selection point's effector; optional.
    platform::Effector2D* stageSelector = nullptr;

    static constexpr float DEAD_ZONE = 0.15f;

    static void Describe(platform::ClassBuilder<DialPad>& d);

    void Start() override;
    void FixedUpdate() override;

    // How hard the player asks the wheel to turn, -1 (anticlockwise) to 1, from the input now.
    static float Asked();

  private:
    platform::Rigidbody2D* body = nullptr;
    bool turning = false;
};

}  // namespace Dusklore
