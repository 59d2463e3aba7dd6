#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"

namespace platform {
class InputModule;
}

namespace testkit {

// Runs one fixture scene as the game does: physics, particles and keyboard input, at 50
// frames (and physics steps) a second unless told otherwise, with the scene really loaded (and
// reloaded) by name.
class SceneDriver {
  public:
    static constexpr float kFps = 50;

    // `fixture` is a file under tests/fixtures/scenes, loaded as the scene `name`.
    SceneDriver(const std::string& name, const std::string& fixture, float fps = kFps);

    platform::Scene& GetScene() { return world_.GetScene(); }
    testkit::TestWorld& World() { return world_; }
    // The scene failed to load when not empty.
    const std::string& LoadError() const { return loadError_; }
    void Frames(long n) { world_.Frames(n); }
    void Seconds(double s) { world_.Seconds(s); }
    // Holds or lets go of a key, from the next frame on.
    void Key(const std::string& key, bool down);
    // The component of class T on the object at `path`; a test failure when missing.
    template <typename T>
    T& Get(const std::string& path);
    int LogCount(const std::string& line) const;

  private:
    FixtureScenes assets_;
    TestWorld world_;
    platform::InputModule* input_ = nullptr;
    std::string loadError_;
};

template <typename T>
T& SceneDriver::Get(const std::string& path) {
    platform::SceneObject* o = GetScene().Find(path);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (!t) throw std::runtime_error("no such component at " + path);
    return *t;
}

}  // namespace testkit
