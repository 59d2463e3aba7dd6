#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "player/Clap.h"
#include "player/Player.h"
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

// The pieces of a loaded stage a benchmark plays with.
struct PlayedStage {
    Dusklore::Player* player;
    Dusklore::Clap* clap;
};

// Loads the shipped stage `scene` into `world`, whose modules are already added. Its player and
// clap, or none after telling the benchmark why it is skipped.
inline std::optional<PlayedStage> LoadStage(benchmark::State& state, testkit::TestWorld& world,
                                            const std::string& scene) {
    if (platform::Status s = world.GetEngine().LoadSceneNow(scene); !s) {
        state.SkipWithError(s.Error().c_str());
        return std::nullopt;
    }
    auto* player = world.GetScene().FindComponent<Dusklore::Player>();
    auto* clap = world.GetScene().FindComponent<Dusklore::Clap>();
    if (!player || !clap) {
        state.SkipWithError("the stage has no player or no clap");
        return std::nullopt;
    }
    return PlayedStage{player, clap};
}

// Loads the shipped maze stage into `world`, whose modules are already added, and runs it past
// its opening fade. The stage's clap, or null after telling the benchmark why it is skipped.
inline Dusklore::Clap* LoadMaze(benchmark::State& state, testkit::TestWorld& world) {
    const std::optional<PlayedStage> stage = LoadStage(state, world, "Stage2");
    if (!stage) return nullptr;
    world.Seconds(1);
    return stage->clap;
}

}  // namespace bench
