#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

// Does a little work in each hook so the calls are not optimised away.
struct Busy : Component {
    float value = 0;
    void Update() override { value += 1; }
    void FixedUpdate() override { value += 0.5f; }
};

struct Waiter : Component {
    Sequence WaitLong() { co_await WaitSeconds{1e9}; }
};

struct Ticker : Component {
    int ticks = 0;
    Sequence EveryFrame() {
        for (;;) {
            co_await WaitFrame{};
            ++ticks;
        }
    }
};

// One frame of 0.02 s (one physics step) with 1,000 objects of 3 components each and 1,000
// sequences waiting on seconds. Reported per object.
void BM_Frame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.NewEmptyScene("Bench");
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = scene.CreateObject("O");
        o.AddComponent<Busy>();
        o.AddComponent<Busy>();
        auto* w = o.AddComponent<Waiter>();
        w->StartSequence(w->WaitLong());
    }
    engine.RunFrame(0.02f);
    for (auto _ : state) engine.RunFrame(0.02f);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(objects),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same frame where every object's sequence resumes each frame, and each object sits three
// levels down a chain of parents. Reported per object.
void BM_FrameResumingEveryFrame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.NewEmptyScene("Bench");
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        SceneObject& top = scene.CreateObject("Top");
        SceneObject& middle = scene.CreateObject("Middle", &top);
        SceneObject& o = scene.CreateObject("O", &middle);
        o.AddComponent<Busy>();
        auto* t = o.AddComponent<Ticker>();
        t->StartSequence(t->EveryFrame());
    }
    engine.RunFrame(0.02f);
    for (auto _ : state) engine.RunFrame(0.02f);
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(objects),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameResumingEveryFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
