#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "MazeStage.h"
#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SceneLightSources.h"
#include "player/Clap.h"
#include "progress/DataManager.h"

using namespace platform;

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// A strong clap every two seconds keeps the maze about as full of echoes as a player does.
constexpr int kFramesBetweenClaps = 120;
// A scripted minute of the maze stage: each benchmark iteration is one of its frames.
constexpr int kFramesInAMinute = 60 * kFramesPerSecond;

// Walks the maze in a loop of all four directions, so the camera moves and the walls the
// echoes find change.
std::string WalkScript() {
    std::string text;
    const char* keys[] = {"W", "D", "S", "A"};
    for (int second = 1, k = 0; second < 62; second += 3, k = (k + 1) % 4) {
        text += std::to_string(second) + " key down " + keys[k] + "\n";
        text += std::to_string(second + 2.5) + " key up " + keys[k] + "\n";
    }
    return text;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(at, v.size() - 1)];
}

void ReportPercentiles(benchmark::State& state, const char* name, const std::vector<double>& v) {
    const std::string n(name);
    state.counters[n + "_p50_ms"] = Percentile(v, 0.50) * 1e3;
    state.counters[n + "_p95_ms"] = Percentile(v, 0.95) * 1e3;
    state.counters[n + "_p99_ms"] = Percentile(v, 0.99) * 1e3;
}

// A hidden window with a renderer of its own, for the accelerated drawing; needs a display.
struct HiddenWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        return renderer != nullptr;
    }
    ~HiddenWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

enum class Drawing { None, Software, Accelerated };

// One frame of the shipped maze stage at the phone size, walking and clapping, simulated and
// drawn as the game draws it (off-screen in software, or on a window's accelerated renderer,
// shown each frame). The benchmark's time is the whole frame's; the counters give the
// percentiles of the frame's wall time and of the game thread's CPU time over the minute.
void StageMinute(benchmark::State& state, Drawing drawing) {
    Dusklore::DataManager::Reset();
    testkit::TestWorld world(kFramesPerSecond);
    Screen::SetSize(kWidth, kHeight);
    Engine& engine = world.GetEngine();
    auto script = InputScript::Parse(WalkScript(), "walk");
    HiddenWindow window;
    if (drawing == Drawing::Accelerated) {
        // The game's own modules in their order, drawing on a renderer of the bench's window.
        if (!window.Open()) {
            state.SkipWithError("no accelerated window renderer (needs a display)");
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(window.renderer, &info);
        state.SetLabel(info.name);
        engine.AddModule<RenderModule>(window.renderer);
        engine.AddModule<SceneLightSources>();
        auto& input = engine.AddModule<InputModule>();
        input.ConnectScript(engine.AddModule<InputScriptModule>(std::move(*script)));
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<ParticleModule>();
    } else {
        EngineModuleOptions modules;
        modules.draw = drawing == Drawing::Software;
        modules.script = std::move(*script);
        if (auto added = AddEngineModules(engine, std::move(modules)); !added) {
            state.SkipWithError(added.Error().c_str());
            return;
        }
    }
    auto* clap = bench::LoadMaze(state, world);
    if (!clap) return;
    const auto emitters = world.GetScene().FindComponents<ParticleSystem>();
    std::vector<double> wall;
    std::vector<double> cpu;
    double particles = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame % kFramesBetweenClaps == 0) clap->echolocate(2.0f);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        if (drawing == Drawing::Accelerated) {
            SDL_SetRenderDrawColor(window.renderer, 0, 0, 0, 255);
            SDL_RenderClear(window.renderer);
        }
        engine.RunFrame(1.0f / kFramesPerSecond);
        if (drawing == Drawing::Accelerated) SDL_RenderPresent(window.renderer);
        cpu.push_back(ThreadCpuSeconds() - cpuStart);
        wall.push_back(Seconds(std::chrono::steady_clock::now() - start));
        for (const ParticleSystem* e : emitters) particles += e->ParticleCount();
        ++frame;
    }
    ReportPercentiles(state, "wall", wall);
    ReportPercentiles(state, "cpu", cpu);
    // Shows the frames were not empty: the echoes alive in an average frame.
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
}

void BM_Stage2MinuteSimulated(benchmark::State& state) {
    StageMinute(state, Drawing::None);
}
void BM_Stage2MinuteSoftware(benchmark::State& state) {
    StageMinute(state, Drawing::Software);
}
void BM_Stage2MinuteAccelerated(benchmark::State& state) {
    StageMinute(state, Drawing::Accelerated);
}

BENCHMARK(BM_Stage2MinuteSimulated)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteSoftware)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteAccelerated)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
// The first ten seconds of the same minute, for a quick look.
BENCHMARK(BM_Stage2MinuteSoftware)->Iterations(kFramesInAMinute / 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteAccelerated)
    ->Iterations(kFramesInAMinute / 6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
