/*
 * Clears progress and fixes the clock before the modules are added, and adds the modules before
 * the scene loads, so the scene starts with all of them in place.
 */
#include "GameStart.h"

#include <gtest/gtest.h>

#include <utility>

#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "progress/DataManager.h"

namespace testkit {

platform::InputModule* StartGame(TestWorld& world, const std::string& scene,
                                 platform::EngineModuleOptions modules) {
    Dusklore::DataManager::Reset();
    platform::Clock::SetNow(platform::DateTime{2020, 1, 2, 0, 0, 0, 0});
    platform::Engine& engine = world.GetEngine();
    auto added = platform::AddEngineModules(engine, std::move(modules));
    if (!added) {
        // ADD_FAILURE records the failure without returning, so it works in a function that
        // returns a value, where ASSERT macros do not compile.
        ADD_FAILURE() << added.Error();
        return nullptr;
    }
    if (platform::Status loaded = engine.LoadSceneNow(scene); !loaded) {
        ADD_FAILURE() << loaded.Error();
        return nullptr;
    }
    return added->input;
}

}  // namespace testkit
