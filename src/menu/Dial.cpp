#include "menu/Dial.h"

#include <cmath>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/RichTextLabel.h"
#include "progress/DataManager.h"

namespace Dusklore {

using platform::Vector2;

namespace {
// Signed angle in degrees from `from` to `to`, -180 to 180, counter-clockwise positive; 0 when
// either has no length.
float SignedAngle(Vector2 from, Vector2 to) {
    if (from.SqrMagnitude() == 0 || to.SqrMagnitude() == 0) return 0;
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(cross, Vector2::Dot(from, to)) * platform::math::kRad2Deg;
}
}  // namespace

void Dial::Describe(platform::ClassBuilder<Dial>& d) {
    d.Inherit<Touchable>();
    d.Field("armTemplate", &Dial::armTemplate);
    d.Field("translate", &Dial::translate);
    d.Field("sensitity", &Dial::sensitity);
    d.Field("forceMode", &Dial::forceMode);
    d.Field("stageSelector", &Dial::stageSelector);
    d.Field("ceil", &Dial::ceil);
}

void Dial::Awake() {
    rigidbody2d = GetComponent<platform::Rigidbody2D>();
    hinge = GetComponent<platform::HingeJoint2D>();
    rotation = 0;
    highestLevel = DataManager::HighestLevel();
    currentLevel = DataManager::CurrentLevel();
    Create();
}

void Dial::Create() {
    const GameData& data = DataManager::GetGameData();
    if (stageSelector) {
        stageSelector->GetTransform().SetPosition(GetTransform().Position() + translate.XY());
    }
    const int n = data.stages ? static_cast<int>(data.stages->Count()) : 0;
    if (n == 0) {
        addStage(0, "1", true);
        limitRotation(0);
        return;
    }
    const float spread = 360.0f / static_cast<float>(n);
    float angle = 0;
    // A level up to the stored highest one is open even before its stage was first entered:
    // a new player's first stage, or a save whose records lag behind the stored level.
    const int unlocked = highestLevel;
    for (const StageData& stage : *data.stages) {
        addStage(angle, std::to_string(stage.level), stage.enabled || stage.level <= unlocked);
        angle += spread;
        if (stage.enabled && stage.level > highestLevel) highestLevel = stage.level;
    }
    if (highestLevel < n) limitRotation(spread * static_cast<float>(highestLevel - 1));
    rotateToCurrentLevel(n, spread);
}

void Dial::addStage(float angle, const std::string& text, bool canPlay) {
    if (!armTemplate) return;
    platform::SceneObject& arm = GetScene().Instantiate(*armTemplate, &Object());
    arm.GetTransform().SetLocalEulerAngles({0, 0, angle});
    if (auto* label = arm.GetComponentInChildren<platform::RichTextLabel>(true)) {
        label->GetTransform().SetLocalPosition(translate.XY());
        label->text = canPlay ? text : "-";
    }
    // The template is kept out of sight; its copies are the wheel.
    arm.SetActive(true);
}

void Dial::limitRotation(float maxRotation) {
    if (!hinge) return;
    hinge->SetUseLimits(true);
    hinge->SetLimits(0, maxRotation);
}

void Dial::rotateToCurrentLevel(int, float angleSpread) {
    // The whole turn, not the shorter way round, so that the hinge's limits see it as a
    // clockwise turn from rest.
    if (rigidbody2d) rigidbody2d->TurnTo((1.0f - static_cast<float>(currentLevel)) * angleSpread);
}

Vector2 Dial::toWorld(Vector2 pos) const {
    const platform::Camera* camera = platform::Camera::Main();
    return camera ? camera->ScreenToWorld(pos) : pos;
}

void Dial::touchBegan(Vector2 pos) {
    startPos = toWorld(pos);
    rotation = 0;
    setObjectsActive(false);
}

void Dial::touchMoved(Vector2 pos) {
    const Vector2 p = toWorld(pos);
    const Vector2 centre = GetTransform().Position();
    rotation += SignedAngle(startPos - centre, p - centre);
    startPos = p;
}

void Dial::touchEnded(Vector2) {
    rotation = 0;
    setObjectsActive(true);
}

void Dial::setObjectsActive(bool active) {
    if (stageSelector) stageSelector->SetEnabled(active);
}

void Dial::FixedUpdate() {
    rotate();
}

void Dial::rotate() {
    rotation = platform::math::Clamp(rotation, -ceil, ceil);
    if (std::fabs(rotation) > std::numeric_limits<float>::denorm_min()) {
        if (rigidbody2d) rigidbody2d->AddTorque(sensitity * rotation, forceMode);
        rotation = 0;
    }
}

}  // namespace Dusklore
