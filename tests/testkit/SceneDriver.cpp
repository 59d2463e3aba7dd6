/*
 * Builds a world around one fixture scene and lets a test drive it. The constructor registers the
 * scene file, adds input, physics and particles to the engine and then loads the scene, keeping a
 * failure as text instead of throwing. Key presses go through the input module kept from that
 * setup.
 */
#include "SceneDriver.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/InputEvent.h"
#include "platform/input/InputModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "progress/DataManager.h"

namespace testkit {

namespace {
std::vector<std::pair<std::string, std::string>> Scenes(const std::string& name,
                                                        const std::string& fixture) {
    // This runs while assets_ is initialised, ahead of world_ by member order, so the reset
    // precedes the new engine.
    Dusklore::DataManager::Reset();
    return {{name, FixturePath("scenes/" + fixture)}};
}
}  // namespace

SceneDriver::SceneDriver(const std::string& name, const std::string& fixture, float fps)
    : assets_(Scenes(name, fixture)), world_(fps) {
    platform::Engine& engine = world_.GetEngine();
    input_ = &engine.AddModule<platform::InputModule>();
    engine.AddModule<platform::PhysicsWorld>();
    engine.AddModule<platform::ParticleModule>();
    if (platform::Status s = engine.LoadSceneNow(name); !s) loadError_ = s.Error();
}

void SceneDriver::Key(const std::string& key, bool down) {
    platform::InputEvent e;
    e.kind = down ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp;
    e.key = key;
    input_->Deliver(e);
}

int SceneDriver::LogCount(const std::string& line) const {
    const auto& lines = world_.LogLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace testkit
