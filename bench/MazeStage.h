#pragma once

#include <benchmark/benchmark.h>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "player/Clap.h"

namespace bench {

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
