/*
 * Steers the walker and ends its run. Update turns input into a velocity, a heading and a speed,
 * and passes the speed to the echo manager and the stage; FixedUpdate applies the stored velocity
 * and heading to the body. Start creates the controls and must come before Update. Dying or
 * winning stops both updates.
 */
#include "player/Player.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/BuildInfo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DebugOverlay.h"
#include "platform/serialization/FloatText.h"
#include "player/EchoLocatorManager.h"
#include "player/StickControl.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

namespace Dusklore {

using platform::Vector2;
using KIND = Achievement::KIND;

namespace {

constexpr int kDebugFontSize = 40;

// Signed angle in degrees from `from` to `to`; counter-clockwise positive, and a turn that is
// neither way (straight behind) counts as counter-clockwise.
float SignedAngle(Vector2 from, Vector2 to) {
    const Vector2 a = from.Normalized();
    const Vector2 b = to.Normalized();
    // A walker standing still has no direction, so the angle falls back to 0 and the body turns to
    // its initial heading.
    if (a.SqrMagnitude() == 0 || b.SqrMagnitude() == 0) return 0;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    const float cosine = platform::math::Clamp(Vector2::Dot(a, b), -1, 1);
    const float unsignedAngle = std::acos(cosine) * platform::math::kRad2Deg;
    // The sign tells the side: from (0, 1) to (1, 0) the cross product is -1, giving -90 degrees;
    // to (-1, 0) it is 1, giving 90.
    const float cross = a.x * b.y - a.y * b.x;
    return cross < 0 ? -unsignedAngle : unsignedAngle;
}

std::string TwoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

void Player::Describe(platform::ClassBuilder<Player>& d) {
    d.Field("echoLocatorManager", &Player::echoLocatorManager);
    d.Field("isInvincible", &Player::isInvincible);
    d.Field("stage", &Player::stage);
    d.Field("debugGuiEnabled", &Player::debugGuiEnabled);
    d.Operation("Die", &Player::Die);
    d.Operation("Win", &Player::Win);
    d.Operation("FriendSaved", &Player::FriendSaved);
    d.Operation("SecretFound", &Player::SecretFound);
    d.Operation("RecalibrateTilt", &Player::RecalibrateTilt);
}

void Player::Start() {
    hasWon = false;
    playerInitDir = {0, 1};
    speed = 0;
    rotation = 0;
    rigidbody2D = GetComponent<platform::Rigidbody2D>();
    // Development builds steer by keys, others by tilt; both controls are created either way.
    moveWithKeyboard = platform::Device::IsDevelopmentBuild();
    keyboardControl = std::make_unique<KeyboardControl>();
    gyroControl = std::make_unique<GyroControl>();
}

// The argument of value_or is evaluated even while the stick steers, so the keys or the tilt
// sensor are read every frame and a digit released meanwhile still changes the walking speed.
void Player::Update() {
    if (!isAlive || hasWon) return;
    // Water is checked first, so stealth mode does not affect the cap there.
    const float maxSpeed = OnWater ? MAX_WATER_SPEED : getMaxLandSpeed();
    // A gamepad's stick, while deflected, steers in place of the keys or the tilt.
    const platform::Vector3 t = StickControl::GetTranslation(maxSpeed).value_or(
        moveWithKeyboard ? keyboardControl->GetTranslation(maxSpeed)
                         : gyroControl->GetTranslation(maxSpeed));
    translation = t.XY();
    rotation = SignedAngle(playerInitDir, translation);
    speed = translation.Magnitude();
    echoLocatorManager->SetSpeed(speed);
    stage->SetSpeed(speed);
}

float Player::getMaxLandSpeed() const {
    Hud* hud = stage ? stage->hud : nullptr;
    if (!hud) return MAX_SPEED;
    return hud->Turtle() ? MAX_SILENT_SPEED : MAX_SPEED;
}

void Player::FixedUpdate() {
    // The last velocity stays stored after death or a win, so without this check the body would
    // keep moving.
    if (!isAlive || hasWon || !rigidbody2D) return;
    rigidbody2D->MoveRotation(rotation);
    rigidbody2D->MovePosition(GetTransform().Position() +
                              translation * platform::Time::DeltaTime());
}

void Player::Die() {
    // Later hits return here, so the death echo and the reload happen once.
    if (isInvincible || !isAlive) return;
    isAlive = false;
    if (echoLocatorManager->deathEchoLocator) echoLocatorManager->deathEchoLocator->Play();
    echoLocatorManager->CanEmit = false;
    stage->Reload("Black", 5.0f);
    disableCollider();
}

void Player::Win() {
    // Set before anything else, so a Die call during or after the win has no effect.
    isInvincible = true;
    if (echoLocatorManager->winEchoLocator) echoLocatorManager->winEchoLocator->Play();
    hasWon = true;
    disableCollider();
    stage->StageComplete();
}

void Player::disableCollider() {
    if (auto* collider = GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
}

void Player::SetOnWater(bool w) {
    // The flag is kept twice: this one picks the speed cap, the manager's picks the echo and the
    // sound. Setting only one would let them disagree.
    OnWater = w;
    echoLocatorManager->OnWater = w;
}

void Player::FriendSaved() {
    stage->AttemptAchievement(KIND::Friend, 1.0f);
}

void Player::SecretFound() {
    stage->AttemptAchievement(KIND::Secret, 1.0f);
}

void Player::RecalibrateTilt() {
    // A menu may call this before Start has created the control; the request is then dropped.
    if (gyroControl) gyroControl->Recalibrate();
}

void Player::OnDebugOverlay(platform::DebugOverlay& overlay) {
    if (!debugGuiEnabled) return;
    const platform::Color white = platform::Color::White();
    overlay.Label("Speed: " + platform::FloatText::General(speed), kDebugFontSize, white);
    const platform::Vector3 g = platform::Input::Gravity();
    overlay.Label(TwoDecimals(g.x) + " " + TwoDecimals(g.y), kDebugFontSize, white);
}

}  // namespace Dusklore
