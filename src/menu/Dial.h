#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Touchable.h"

namespace platform {
class Effector2D;
class HingeJoint2D;
class SceneObject;
}  // namespace platform

namespace Dusklore {

// The menu's stage wheel: a 2D body on its own hinge with one arm per stage record, spread
// evenly round the circle and labelled with the level number ("-" while locked). A finger
// anywhere on the screen turns it: the finger's turn about the wheel's centre since the last
// physics step becomes a torque. The hinge stops it at the highest unlocked level, and it
// starts turned so that the level played last faces the selection point. Angles in degrees,
// counter-clockwise; positions in world units.
class Dial : public Touchable {
  public:
    // One arm; the first rich-text label in it shows the level and carries the 2D collider the
    // selection point detects. Usually an inactive object outside the wheel.
    platform::SceneObject* armTemplate = nullptr;
    // The selection point sits at the dial's position plus this; each arm's label sits here
    // in its arm's frame.
    platform::Vector3 translate;
    // Torque per degree of finger turn.
    float sensitity = 1.5f;
    platform::ForceMode2D forceMode = platform::ForceMode2D::Force;
    // The selection point's effector, off while a finger is down; optional.
    platform::Effector2D* stageSelector = nullptr;
    // The largest finger turn passed on in one physics step, either way.
    float ceil = 180;

    static void Describe(platform::ClassBuilder<Dial>& d);

    void Awake() override;
    void FixedUpdate() override;

  protected:
    void touchBegan(platform::Vector2 pos) override;
    void touchMoved(platform::Vector2 pos) override;
    void touchEnded(platform::Vector2 pos) override;

  private:
    void Create();
    void addStage(float angle, const std::string& text, bool canPlay);
    void limitRotation(float maxRotation);
    void rotateToCurrentLevel(int numArms, float angleSpread);
    void setObjectsActive(bool active);
    void rotate();
    platform::Vector2 toWorld(platform::Vector2 pos) const;

    platform::Rigidbody2D* rigidbody2d = nullptr;
    platform::Vector2 startPos;
    // Finger turn gathered since the last physics step.
    float rotation = 0;
    int highestLevel = 1;
    int currentLevel = 1;
    platform::HingeJoint2D* hinge = nullptr;
};

}  // namespace Dusklore
