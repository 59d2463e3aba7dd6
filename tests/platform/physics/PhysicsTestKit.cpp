/*
 * Builds the scenes the physics tests run in and counts what was noted. Recorders on all objects
 * write to one static journal, which a new scene empties, so two scenes alive at once would share
 * and lose lines.
 */
#include "PhysicsTestKit.h"

#include <algorithm>

namespace physics_test {

using namespace platform;

std::vector<std::string>& ContactRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

PhysicsScene::PhysicsScene() {
    ContactRecorder::Journal().clear();
    world_.GetEngine().AddModule<PhysicsWorld>();
    scene_ = &world_.NewScene("Physics");
}

// Layer collision settings are reached through a static call, so a test's changes are undone here
// before the next scene.
PhysicsScene::~PhysicsScene() {
    Physics2D::ResetLayerCollisions();
}

SceneObject& PhysicsScene::Object(const std::string& name, Vector2 at) {
    SceneObject& o = scene_->CreateObject(name);
    o.GetTransform().SetPosition(at);
    return o;
}

Rigidbody2D& PhysicsScene::Ball(const std::string& name, Vector2 at) {
    SceneObject& o = Object(name, at);
    auto* body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>();
    o.AddComponent<ContactRecorder>();
    return *body;
}

BoxCollider2D& PhysicsScene::TriggerBox(const std::string& name, Vector2 at, Vector2 size) {
    SceneObject& o = Object(name, at);
    auto* box = o.AddComponent<BoxCollider2D>();
    box->size = size;
    box->isTrigger = true;
    o.AddComponent<ContactRecorder>();
    return *box;
}

// Only whole lines match, so a misspelt name gives 0 and lets a check for no contact pass.
int PhysicsScene::Count(const std::string& line) const {
    const auto& j = ContactRecorder::Journal();
    return static_cast<int>(std::count(j.begin(), j.end(), line));
}

}  // namespace physics_test

namespace physics_test {
int PhysicsScene::LogCount(const std::string& line) const {
    const auto& lines = world_.LogLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}
}  // namespace physics_test
