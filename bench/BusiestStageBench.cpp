#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "MazeStage.h"
#include "TestWorld.h"
#include "creatures/Enemy.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "player/Clap.h"
#include "player/Player.h"
#include "progress/DataManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesBetweenClaps = 120;

struct Busiest {
    const char* scene;
    // Where the player stands: in the open, where every creature of the stage can reach it and
    // none has to cross the exit.
    Vector2 stand;
};

// One 60 Hz frame of a shipped stage at its busiest: the player, made unkillable, stands in the
// open and claps loud every two seconds, so the sleepers run at it, the egg hatches and its
// young join them, friends glow and the echoes of every clap fill the rooms. Ten seconds pass
// before the timing, so every creature is awake. Reports the median and the 95th percentile of
// the frames besides the mean.
void BusiestFrame(benchmark::State& state, const Busiest& stage, bool drawn) {
    testkit::TestWorld world(60);
    if (!bench::AddGameModules(state, world, drawn)) return;
    Engine& engine = world.GetEngine();
    const std::optional<bench::PlayedStage> played = bench::LoadStage(state, world, stage.scene);
    if (!played) return;
    Dusklore::Player* player = played->player;
    Dusklore::Clap* clap = played->clap;
    player->isInvincible = true;
    player->GetTransform().SetPosition(stage.stand);
    int frame = 0;
    const auto step = [&] {
        if (frame++ % kFramesBetweenClaps == 0) clap->echolocate(2.0f);
        engine.RunFrame(kFrame);
    };
    for (int i = 0; i < 10 * 60; ++i) step();

    std::vector<double> micros;
    double particles = 0;
    double hunting = 0;
    const auto emitters = world.GetScene().FindComponents<ParticleSystem>();
    const auto enemies = world.GetScene().FindComponents<Dusklore::Enemy>();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        state.PauseTiming();
        for (const ParticleSystem* e : emitters) particles += e->ParticleCount();
        for (const Dusklore::Enemy* e : enemies)
            hunting += e->Object().ActiveInHierarchy() && (e->InChase() || e->IsEating()) ? 1 : 0;
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p95_us"] = at(0.95);
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
    // Shows the creatures were awake: those chasing or eating in an average frame.
    state.counters["hunting"] = benchmark::Counter(hunting, benchmark::Counter::kAvgIterations);
}

const Busiest kStage7{"Stage7", {15.25f, -8.25f}};
const Busiest kStage8{"Stage8", {15.25f, -9.75f}};

void BM_Stage7Frame(benchmark::State& state) {
    BusiestFrame(state, kStage7, false);
}
void BM_Stage8Frame(benchmark::State& state) {
    BusiestFrame(state, kStage8, false);
}
void BM_Stage8FrameDrawn(benchmark::State& state) {
    BusiestFrame(state, kStage8, true);
}

BENCHMARK(BM_Stage7Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Stage8Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_Stage8FrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
