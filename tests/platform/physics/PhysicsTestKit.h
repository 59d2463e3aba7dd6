#pragma once

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

// Notes every trigger and contact hook as "<object>.<hook> <other object>".
class ContactRecorder : public platform::Component {
  public:
    static std::vector<std::string>& Journal();
    void OnTriggerEnter(platform::Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay(platform::Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit(platform::Collider2D& other) override { Note("exit", other); }
    void OnCollisionEnter(const platform::Collision2D& c) override {
        Journal().push_back(Object().Name() + ".begin " + c.Object().Name());
        last = c;
    }
    void OnCollisionExit(const platform::Collision2D& c) override {
        Journal().push_back(Object().Name() + ".end " + c.Object().Name());
    }
    platform::Collision2D last;

  private:
    void Note(const char* what, platform::Collider2D& other) {
        Journal().push_back(Object().Name() + "." + what + " " + other.Object().Name());
    }
};

// A headless engine with a physics world and an empty live scene; one physics step a frame.
class PhysicsScene {
  public:
    PhysicsScene();
    ~PhysicsScene();
    platform::Scene& GetScene() { return *scene_; }
    void Steps(int n) { world_.Frames(n); }
    platform::SceneObject& Object(const std::string& name, platform::Vector2 at);
    // A dynamic body with a circle of radius 0.5 and a recorder.
    platform::Rigidbody2D& Ball(const std::string& name, platform::Vector2 at);
    // A static trigger box with a recorder.
    platform::BoxCollider2D& TriggerBox(const std::string& name, platform::Vector2 at,
                                        platform::Vector2 size);
    int Count(const std::string& line) const;
    int LogCount(const std::string& line) const;

  private:
    testkit::TestWorld world_;
    platform::Scene* scene_ = nullptr;
};

}  // namespace physics_test
