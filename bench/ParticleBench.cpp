#include <benchmark/benchmark.h>

#include "StageFixture.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;

// 10,000 live echo particles bouncing about a stage of 300 wall segments: one particle update.
void EchoParticlesOnAStage(benchmark::State& state) {
    testkit::TestWorld world;
    world.GetEngine().AddModule<PhysicsWorld>();
    auto& particles = world.GetEngine().AddModule<ParticleModule>();
    Scene& scene = world.NewScene("Bench");
    Random::Reseed(7);
    bench::BuildStage(scene, 300);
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
    for (auto _ : state) {
        particles.Update(1.0f / 60);
        benchmark::DoNotOptimize(echo->Particles().x.data());
    }
    state.counters["particles"] = echo->ParticleCount();
}
BENCHMARK(EchoParticlesOnAStage)->Unit(benchmark::kMillisecond);

}  // namespace
