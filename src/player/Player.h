#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "player/GyroControl.h"
#include "player/KeyboardControl.h"
#include "shared/ILiveable.h"

namespace platform {
class Rigidbody2D;
}

namespace Dusklore {

class EchoLocatorManager;
class Stage;

// The blind walker. Each frame turns the steering (keys on the desktop, tilt on a phone) into
// a velocity capped by where it walks (water, stealth mode, land) and a facing angle, and
// hands the speed on to its footsteps and the stage; each physics step drives the body with
// them. Speeds in world units per second, angles in degrees from world up.
class Player : public platform::Component, public ILiveable {
  public:
    static constexpr float MAX_SPEED = 1.0f;
    static constexpr float MAX_SILENT_SPEED = 0.4f;
    static constexpr float MAX_WATER_SPEED = 0.3f;

    platform::Vector2 playerInitDir{0, 1};
    platform::Vector2 translation;
    // Required.
    EchoLocatorManager* echoLocatorManager = nullptr;
    bool isInvincible = false;
    // Required.
    Stage* stage = nullptr;
    bool moveWithKeyboard = true;
    bool debugGuiEnabled = false;
    bool OnWater = false;

    static void Describe(platform::ClassBuilder<Player>& d);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDebugOverlay(platform::DebugOverlay& overlay) override;

    bool IsAlive() override { return isAlive; }
    void Die() override;
    void Win() override;

    void SetOnWater(bool w);
    void FriendSaved();
    void SecretFound();
    // The tilt the phone is held at now becomes the tilt that stands still.
    void RecalibrateTilt();
    bool IsMoving() const { return translation.Magnitude() > 0.01f; }

    float Speed() const { return speed; }
    float Rotation() const { return rotation; }
    bool HasWon() const { return hasWon; }
    KeyboardControl* Keyboard() const { return keyboardControl.get(); }
    GyroControl* Gyro() const { return gyroControl.get(); }

  private:
    float getMaxLandSpeed() const;
    void disableCollider();

    platform::Rigidbody2D* rigidbody2D = nullptr;
    bool isAlive = true;
    std::unique_ptr<GyroControl> gyroControl;
    float speed = 0;
    float rotation = 0;
    bool hasWon = false;
    std::unique_ptr<KeyboardControl> keyboardControl;
};

}  // namespace Dusklore
