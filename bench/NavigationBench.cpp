// Navigation on a 40 by 40 floor with 300 wall boxes, agent radius 0.25, cells of 0.125.
// Run with --benchmark_repetitions=5 and quote medians; the query and agent benchmarks also
// report per-call percentiles (p50_us, p95_us) of their last repetition.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationGraphHost.h"
#include "platform/navigation/PathAgent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr float kHalf = 20;
constexpr int kBoxes = 300;

// The stage: 300 boxes 0.3 to 1.5 units a side at random places (the same every run), and a
// graph over it. The first box is the "gate" that benchmarks switch.
struct NavStage {
    NavStage() {
        world.GetEngine().AddModule<PhysicsWorld>();
        scene = &world.NewScene("NavBench");
        Random::Reseed(7);
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject& o = scene->CreateObject("Box");
            o.GetTransform().SetPosition(
                {Random::Range(-19.0f, 19.0f), Random::Range(-19.0f, 19.0f)});
            auto* box = o.AddComponent<BoxCollider2D>();
            box->size = {Random::Range(0.3f, 1.5f), Random::Range(0.3f, 1.5f)};
            boxes.push_back(box);
        }
        SceneObject& nav = scene->CreateObject("Navigation");
        host = nav.AddComponent<NavigationGraphHost>();
        graph = nav.AddComponent<NavigationGraph>();
        graph->size = {2 * kHalf, 2 * kHalf};
        graph->cellSize = 0.125f;
        graph->agentRadius = 0.25f;
        graph->tileCells = 32;
        graph->BuildFull();
    }
    // A walkable point at random.
    Vector2 RandomPoint() {
        for (;;) {
            const Vector2 p{Random::Range(-kHalf, kHalf), Random::Range(-kHalf, kHalf)};
            if (auto on = graph->NearestPoint(p, 0.01f)) return *on;
        }
    }
    testkit::TestWorld world{50};
    Scene* scene = nullptr;
    std::vector<BoxCollider2D*> boxes;
    NavigationGraphHost* host = nullptr;
    NavigationGraph* graph = nullptr;
};

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p95_us"] = micros[micros.size() * 95 / 100];
}

// Everything built anew from the scene's colliders, as when a stage loads.
void BM_FullBuild(benchmark::State& state) {
    NavStage stage;
    for (auto _ : state) benchmark::DoNotOptimize(stage.graph->BuildFull());
    state.counters["area"] = stage.graph->WalkableArea();
}
BENCHMARK(BM_FullBuild)->Unit(benchmark::kMillisecond);

// A rescan when nothing moved: the colliders are read and compared, no tile is built.
void BM_RescanNothingChanged(benchmark::State& state) {
    NavStage stage;
    for (auto _ : state) benchmark::DoNotOptimize(stage.graph->Rescan());
}
BENCHMARK(BM_RescanNothingChanged)->Unit(benchmark::kMicrosecond);

// A rescan after a gate opened or closed: the tiles it reaches are rebuilt.
void BM_RescanAfterGateChanged(benchmark::State& state) {
    NavStage stage;
    std::vector<double> micros;
    int tiles = 0;
    for (auto _ : state) {
        stage.boxes.front()->SetEnabled(!stage.boxes.front()->Enabled());
        const auto t0 = Clock::now();
        tiles = stage.graph->Rescan();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    state.counters["tiles"] = tiles;
    Percentiles(state, micros);
}
BENCHMARK(BM_RescanAfterGateChanged)->Unit(benchmark::kMicrosecond);

// Find path plus straight path between random walkable points across the stage; 512 pairs in
// turn, more than the graph keeps corridors of, so every search is a fresh one.
void BM_PathQuery(benchmark::State& state) {
    NavStage stage;
    std::vector<std::pair<Vector2, Vector2>> pairs;
    for (int i = 0; i < 512; ++i) pairs.emplace_back(stage.RandomPoint(), stage.RandomPoint());
    std::vector<double> micros;
    std::size_t i = 0;
    NavigationGraph::Path path;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(stage.graph->FindPath(from, to, 0.4f, path));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// Repaths as 30 walkers make them: each asks again and again for the way to its own goal from
// where it now stands, a step further along each time.
void BM_PathQueryWalking(benchmark::State& state) {
    NavStage stage;
    struct Walker {
        Vector2 at;
        Vector2 goal;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 30; ++i) walkers.push_back({stage.RandomPoint(), stage.RandomPoint()});
    std::vector<double> micros;
    std::size_t i = 0;
    NavigationGraph::Path path;
    for (auto _ : state) {
        Walker& w = walkers[i++ % walkers.size()];
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(stage.graph->FindPath(w.at, w.goal, 0.4f, path));
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        // A physics step at 1.2 units a second along the way; at the end, a new goal.
        if (path.corners.size() > 1) {
            w.at = Vector2::MoveTowards(w.at, path.corners[1], 0.024f);
        } else {
            w.goal = stage.RandomPoint();
        }
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_PathQueryWalking)->Unit(benchmark::kMicrosecond);

// A physics step of 30 agents walking to destinations that move every step (a chase), with
// their bodies: the engine frame less the same frame without agents.
void AgentsFrame(benchmark::State& state, bool withAgents) {
    NavStage stage;
    std::vector<PathAgent*> agents;
    std::vector<SceneObject*> targets;
    for (int i = 0; i < (withAgents ? 30 : 0); ++i) {
        SceneObject& o = stage.scene->CreateObject("Agent");
        o.SetLayer(9);
        o.GetTransform().SetPosition(stage.RandomPoint());
        auto* body = o.AddComponent<Rigidbody2D>();
        body->linearDrag = 10;
        o.AddComponent<CircleCollider2D>()->radius = 0.2f;
        auto* agent = o.AddComponent<PathAgent>();
        agent->speed = 1.2f;
        agent->SetDestination(stage.RandomPoint());
        agents.push_back(agent);
    }
    stage.world.Frames(1);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        // Each destination drifts a little every step, as a followed walker does.
        for (PathAgent* a : agents) {
            const Vector2 d = a->Destination();
            a->SetDestination({d.x + ((frame & 1) ? 0.02f : -0.02f), d.y});
        }
        ++frame;
        const auto t0 = Clock::now();
        stage.world.Frames(1);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    Percentiles(state, micros);
}
void BM_ThirtyAgentsStep(benchmark::State& state) {
    AgentsFrame(state, true);
}
void BM_NoAgentsStep(benchmark::State& state) {
    AgentsFrame(state, false);
}
BENCHMARK(BM_ThirtyAgentsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoAgentsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
