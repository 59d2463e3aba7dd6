/*
 * Turns player input into torque on the wheel's body. Each physics step asks Asked for a
 * direction, switches the selection point's effector when turning starts or stops, and pushes the
 * body while it lasts.
 */
#include "menu/DialPad.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Dusklore {

using platform::Input;

void DialPad::Describe(platform::ClassBuilder<DialPad>& d) {
    d.Field("torque", &DialPad::torque);
    d.Field("stageSelector", &DialPad::stageSelector);
}

void DialPad::Start() {
    body = GetComponent<platform::Rigidbody2D>();
}

float DialPad::Asked() {
    float asked = Input::Stick().x;
    if (std::fabs(asked) <= DEAD_ZONE) asked = 0;
    // Keys override the stick, and left is tested last, so both sides held give -1.
    if (Input::GetKey("RightShoulder") || Input::GetKey("Right")) asked = 1;
    if (Input::GetKey("LeftShoulder") || Input::GetKey("Left")) asked = -1;
    return asked;
}

void DialPad::FixedUpdate() {
    const float asked = Asked();
    const bool now = asked != 0;
    // Acts on changes only, so a resting stick does not keep switching on an effector that Dial
    // has switched off.
    if (now != turning && stageSelector) stageSelector->SetEnabled(!now);
    turning = now;
    // Clockwise is the negative way round.
    if (body && now) body->AddTorque(-asked * torque);
}

}  // namespace Dusklore
