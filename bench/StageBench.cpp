#include <benchmark/benchmark.h>

#include "MazeStage.h"
#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SceneLightSources.h"
#include "player/Clap.h"
#include "progress/DataManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
// A strong clap every two seconds keeps the maze about as full of echoes as a player does.
constexpr int kFramesBetweenClaps = 120;

// One 60 Hz frame of the shipped maze stage standing in the dark and clapping. With `drawn`
// the frame is also drawn off-screen at the phone size, as a headless run with screenshots
// does in software.
void StageFrame(benchmark::State& state, bool drawn) {
    testkit::TestWorld world(60);
    if (!bench::AddGameModules(state, world, drawn)) return;
    Engine& engine = world.GetEngine();
    // Past the opening fade, then one clap so the first timed frames are not empty.
    auto* clap = bench::LoadMaze(state, world);
    if (!clap) return;
    int frame = 0;
    double particles = 0;
    const auto emitters = world.GetScene().FindComponents<ParticleSystem>();
    for (auto _ : state) {
        if (frame++ % kFramesBetweenClaps == 0) clap->echolocate(2.0f);
        engine.RunFrame(kFrame);
        for (const ParticleSystem* e : emitters) particles += e->ParticleCount();
    }
    // Shows the frames were not empty: the echoes alive in an average frame.
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
}

void BM_Stage2Frame(benchmark::State& state) {
    StageFrame(state, false);
}
void BM_Stage2FrameDrawn(benchmark::State& state) {
    StageFrame(state, true);
}

BENCHMARK(BM_Stage2Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage2FrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
