#pragma once

#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "player/Clap.h"
#include "progress/DataManager.h"

namespace bench {

// The game's modules on `world`, as a headless run has them (drawn off-screen or not), with no
// input; false after telling the benchmark why it is skipped.
inline bool AddGameModules(benchmark::State& state, testkit::TestWorld& world, bool drawn) {
    Dusklore::DataManager::Reset();
    platform::EngineModuleOptions modules;
    modules.draw = drawn;
    modules.input = false;
    if (auto added = platform::AddEngineModules(world.GetEngine(), std::move(modules)); !added) {
        state.SkipWithError(added.Error().c_str());
        return false;
    }
    return true;
}

// Loads the shipped maze stage into `world`, whose modules are already added, and runs it past
// its opening fade. The stage's clap, or null after telling the benchmark why it is skipped.
inline Dusklore::Clap* LoadMaze(benchmark::State& state, testkit::TestWorld& world) {
    if (platform::Status s = world.GetEngine().LoadSceneNow("Stage2"); !s) {
        state.SkipWithError(s.Error().c_str());
        return nullptr;
    }
    auto* clap = world.GetScene().FindComponent<Dusklore::Clap>();
    if (!clap) {
        state.SkipWithError("Stage2 has no clap");
        return nullptr;
    }
    world.Seconds(1);
    return clap;
}

}  // namespace bench
