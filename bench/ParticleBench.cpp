#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "StageFixture.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

// 10,000 live echo particles bouncing about a stage of walls (the argument: how many wall
// segments): one particle update. The counters show the walls are really there: the hits
// per update, and how many particles are still inside the stage at the end. The hits are
// counted over the first updates only, and `placeSum` adds up where the particles are after
// them, so that every run and every build of the same behaviour shows the same two figures.
void EchoParticlesOnAStage(benchmark::State& state) {
    testkit::TestWorld world;
    world.GetEngine().AddModule<PhysicsWorld>();
    auto& particles = world.GetEngine().AddModule<ParticleModule>();
    Scene& scene = world.NewScene("Bench");
    Random::Reseed(7);
    bench::BuildStage(scene, static_cast<int>(state.range(0)));
    // One frame steps the physics world, which builds the walls' shapes where they stand.
    world.Frames(1);
    SceneObject& o = scene.CreateObject("Echo");
    auto* echo = o.AddComponent<ParticleSystem>();
    echo->StopAndClear();
    echo->simulationSpace = ParticleSimulationSpace::World;
    echo->maxParticles = 10000;
    echo->startLifetime = 1e6f;
    echo->startSpeed = 4;
    echo->collision.enabled = true;
    echo->collision.lifetimeLoss = 0;
    echo->shape.radius = 18;
    echo->Emit(10000);
    constexpr int kCounted = 100;
    int updates = 0;
    double hits = 0;
    double placeSum = 0;
    for (auto _ : state) {
        particles.Update(1.0f / 60);
        if (updates < kCounted) {
            hits += static_cast<double>(echo->LastTouches().size());
            if (++updates == kCounted) {
                const ParticleBuffer& p = echo->Particles();
                for (std::size_t i = 0; i < p.Size(); ++i) placeSum += p.x[i] + 2.0 * p.y[i];
            }
        }
        benchmark::DoNotOptimize(echo->Particles().x.data());
    }
    int inside = 0;
    const ParticleBuffer& p = echo->Particles();
    for (std::size_t i = 0; i < p.Size(); ++i)
        inside += std::fabs(p.x[i]) <= 20 && std::fabs(p.y[i]) <= 20;
    state.counters["particles"] = echo->ParticleCount();
    state.counters["inside"] = inside;
    state.counters["hits"] = hits / std::max(updates, 1);
    state.counters["placeSum"] = placeSum;
}
BENCHMARK(EchoParticlesOnAStage)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
