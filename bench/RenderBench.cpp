#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "MazeStage.h"
#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/window/WindowDriver.h"
#include "player/Clap.h"
#include "player/Player.h"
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

// How often the game thread has given up its core of its own accord: to wait on the graphics
// driver's threads, the display server or a lock. Each wait costs the thread a sleep and a
// wake-up, which its CPU time counts.
long ThreadWaits() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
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

enum class Drawing { None, Software, Accelerated };

// What a benchmark plays: a shipped stage, and either the walk of WalkScript or a player made
// unkillable standing at `stand` (where every creature of the stage can reach it), run for
// `warmUp` seconds before the timing so that every creature is awake.
struct StagePlay {
    const char* scene;
    bool walks = true;
    Vector2 stand;
    double warmUp = 1;
};

const StagePlay kMaze{"Stage2", true, {}, 1};
const StagePlay kBusiest{"Stage8", false, {15.25f, -9.75f}, 10};

// Frames of a shipped stage at the phone size, clapping loud every two seconds, simulated and
// drawn as the game draws them: off-screen in software, or in the game's window on its
// accelerated renderer, shown each frame as the window does. Each benchmark
// iteration is one frame; the counters give the percentiles of the frame's wall time and of
// the game thread's CPU time (which leaves out the graphics driver's own threads).
void StagePlayed(benchmark::State& state, Drawing drawing, const StagePlay& play) {
    Dusklore::DataManager::Reset();
    testkit::TestWorld world(kFramesPerSecond);
    Screen::SetSize(kWidth, kHeight);
    Engine& engine = world.GetEngine();
    WindowDriver window(engine);
    EngineModuleOptions modules;
    if (drawing == Drawing::Accelerated) {
        if (Status s = window.Open("bench", kWidth, kHeight); !s) {
            state.SkipWithError(s.Error().c_str());
            return;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(window.Renderer(), &info);
        state.SetLabel(info.name);
        modules.window = &window;
    }
    modules.draw = drawing == Drawing::Software;
    modules.input = play.walks;
    if (play.walks) modules.script = std::move(*InputScript::Parse(WalkScript(), "walk"));
    if (auto added = AddEngineModules(engine, std::move(modules)); !added) {
        state.SkipWithError(added.Error().c_str());
        return;
    }
    const std::optional<bench::PlayedStage> played = bench::LoadStage(state, world, play.scene);
    if (!played) return;
    Dusklore::Player* player = played->player;
    Dusklore::Clap* clap = played->clap;
    if (!play.walks) {
        player->isInvincible = true;
        player->GetTransform().SetPosition(play.stand);
    }
    int frame = 0;
    const auto step = [&] {
        if (frame++ % kFramesBetweenClaps == 0) clap->echolocate(2.0f);
        SDL_Renderer* renderer = window.Renderer();
        // As in the window's own frames, the drawing module leaves no pixel uncovered.
        if (renderer && window.ClearsFrames()) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        }
        engine.RunFrame(1.0f / kFramesPerSecond);
        if (!renderer) return 0.0;
        const double presentStart = ThreadCpuSeconds();
        SDL_RenderPresent(renderer);
        return ThreadCpuSeconds() - presentStart;
    };
    for (int i = 0; i < play.warmUp * kFramesPerSecond; ++i) step();
    const auto emitters = world.GetScene().FindComponents<ParticleSystem>();
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> present;
    double particles = 0;
    const double processStart = ProcessCpuSeconds();
    const long waitsBefore = ThreadWaits();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        present.push_back(step());
        cpu.push_back(ThreadCpuSeconds() - cpuStart);
        wall.push_back(Seconds(std::chrono::steady_clock::now() - start));
        for (const ParticleSystem* e : emitters) particles += e->ParticleCount();
    }
    const double processCpu = ProcessCpuSeconds() - processStart;
    const long waits = ThreadWaits() - waitsBefore;
    ReportPercentiles(state, "wall", wall);
    ReportPercentiles(state, "cpu", cpu);
    // The part of the game thread's CPU time spent in showing the frame: the graphics driver
    // draws the screen's batched commands there and hands the picture over. A software OpenGL
    // also sets up every triangle there, and waits on its own threads and the display server.
    if (drawing == Drawing::Accelerated) ReportPercentiles(state, "present_cpu", present);
    // The CPU time of the process's other threads a frame, on average: the graphics driver's
    // own (a software OpenGL's rasteriser threads), and the sound's.
    double gameThread = 0;
    for (double c : cpu) gameThread += c;
    state.counters["other_threads_cpu_ms"] =
        cpu.empty() ? 0 : (processCpu - gameThread) / static_cast<double>(cpu.size()) * 1e3;
    state.counters["waits"] =
        benchmark::Counter(static_cast<double>(waits), benchmark::Counter::kAvgIterations);
    // Shows the frames were not empty: the echoes alive in an average frame.
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
}

void StageMinute(benchmark::State& state, Drawing drawing) {
    StagePlayed(state, drawing, kMaze);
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

// The walk of WalkScript with a clap in the middle of the screen every two seconds, held long
// enough for a loud one.
std::string WalkAndClapScript(int width, int height) {
    std::vector<std::pair<double, std::string>> events;
    const char* keys[] = {"W", "D", "S", "A"};
    for (int second = 1, k = 0; second < 62; second += 3, k = (k + 1) % 4) {
        events.push_back({second, std::string("key down ") + keys[k]});
        events.push_back({second + 2.5, std::string("key up ") + keys[k]});
    }
    const std::string at = " " + std::to_string(width / 2) + " " + std::to_string(height / 2);
    for (int second = 2; second < 62; second += 2) {
        events.push_back({second + 0.1, "mouse down" + at});
        events.push_back({second + 0.5, "mouse up" + at});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [time, event] : events) text += std::to_string(time) + " " + event + "\n";
    return text;
}

// A minute of the maze stage played in the game's own window as the executable plays it (the
// window fitted to the display, its frame pacing, its renderer), walking and clapping. Its one
// iteration is the whole minute of real time; the counters give the percentiles of the time
// between frames shown (the stutter a player sees), how many of them missed a 60 Hz display's
// next refresh by more than half a millisecond, and the game thread's CPU time a frame.
void BM_Stage2Window(benchmark::State& state) {
    Dusklore::DataManager::Reset();
    testkit::TestWorld world(kFramesPerSecond);
    Engine& engine = world.GetEngine();
    WindowDriver window(engine);
    if (Status s = window.Open("Dusklore"); !s) {
        state.SkipWithError(s.Error().c_str());
        return;
    }
    auto script = InputScript::Parse(WalkAndClapScript(Screen::Width(), Screen::Height()), "walk");
    EngineModuleOptions modules;
    modules.window = &window;
    modules.script = std::move(*script);
    if (auto added = AddEngineModules(engine, std::move(modules)); !added) {
        state.SkipWithError(added.Error().c_str());
        return;
    }
    if (Status s = engine.LoadSceneNow("Stage2"); !s) {
        state.SkipWithError(s.Error().c_str());
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window.Renderer(), &info);
    state.SetLabel(std::string(info.name) + " " + std::to_string(Screen::Width()) + "x" +
                   std::to_string(Screen::Height()));
    std::vector<double> shown;
    std::vector<double> cpu;
    double cpuBefore = ThreadCpuSeconds();
    window.ObserveFrames([&](double apart) {
        shown.push_back(apart);
        const double now = ThreadCpuSeconds();
        cpu.push_back(now - cpuBefore);
        cpuBefore = now;
    });
    for (auto _ : state) window.Run(0, 60);
    ReportPercentiles(state, "shown", shown);
    ReportPercentiles(state, "cpu", cpu);
    state.counters["shown_max_ms"] = *std::max_element(shown.begin(), shown.end()) * 1e3;
    state.counters["late"] = static_cast<double>(
        std::count_if(shown.begin(), shown.end(), [](double s) { return s > 0.0175; }));
    state.counters["frames"] = static_cast<double>(shown.size());
}

BENCHMARK(BM_Stage2MinuteSimulated)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteSoftware)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteAccelerated)->Iterations(kFramesInAMinute)->Unit(benchmark::kMillisecond);
// The first ten seconds of the same minute, for a quick look.
BENCHMARK(BM_Stage2MinuteSoftware)->Iterations(kFramesInAMinute / 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2MinuteAccelerated)
    ->Iterations(kFramesInAMinute / 6)
    ->Unit(benchmark::kMillisecond);
void BM_Stage8Accelerated(benchmark::State& state) {
    StagePlayed(state, Drawing::Accelerated, kBusiest);
}
BENCHMARK(BM_Stage8Accelerated)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stage2Window)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
