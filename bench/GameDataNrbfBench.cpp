// Writing a 100-stage progress tree to save-file bytes and reading it back.
#include <benchmark/benchmark.h>

#include "platform/serialization/NrbfWriter.h"
#include "progress/GameDataNrbf.h"

namespace {

// A .NET assembly name, handed alike to both ways of writing so that their results stay
// comparable.
const std::string kLibrary = "Dusklore, Version=0.1.0.0, Culture=neutral, PublicKeyToken=null";

// Gives each stage its own texts and numbers, such as 31.5 seconds for stage 1 and 130.5 for stage
// 100, and three achievements, one of them completed.
Dusklore::GameData HundredStages() {
    Dusklore::GameData g;
    g.name = "Dusklore";
    g.developer = "Dusk";
    g.version = "0.1.0";
    g.stages.emplace();
    for (int level = 1; level <= 100; ++level) {
        Dusklore::StageData s;
        s.name = "Stage" + std::to_string(level);
        s.title = "The echo of stage " + std::to_string(level);
        s.level = level;
        s.enabled = true;
        s.timeElapsed = 30.5f + static_cast<float>(level);
        s.attempts = level;
        s.achievements.emplace();
        s.achievements->Add({Dusklore::Achievement::KIND::Friend, 1, true});
        s.achievements->Add({Dusklore::Achievement::KIND::Time, 60, false});
        s.achievements->Add({Dusklore::Achievement::KIND::Secret, 1, false});
        g.stages->Add(s);
    }
    return g;
}

// The tree is built before the loop, so the timing covers the encoding alone.
void WriteHundredStages(benchmark::State& state) {
    const Dusklore::GameData tree = HundredStages();
    for (auto _ : state) {
        auto bytes = Dusklore::GameDataNrbf::Write(tree, kLibrary);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(WriteHundredStages);

// The same bytes by way of the object graph, the reference the direct writer is held to.
void WriteHundredStagesThroughTheGraph(benchmark::State& state) {
    const Dusklore::GameData tree = HundredStages();
    for (auto _ : state) {
        // Building the object graph happens inside the loop, so its cost is part of the time
        // compared with the direct writer.
        auto bytes = platform::NrbfWriter::Write(Dusklore::GameDataNrbf::ToNrbf(tree, kLibrary));
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(WriteHundredStagesThroughTheGraph);

// The bytes are written once, outside the timing, and their size becomes the label, so a change in
// speed can be read against a change in size.
void ReadHundredStages(benchmark::State& state) {
    const auto bytes = Dusklore::GameDataNrbf::Write(HundredStages(), kLibrary);
    state.SetLabel(std::to_string(bytes.Value().size()) + " bytes");
    for (auto _ : state) {
        auto tree = Dusklore::GameDataNrbf::Read(bytes.Value());
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(ReadHundredStages);

}  // namespace
