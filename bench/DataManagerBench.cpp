/*
 * Times writing and reading a save of 100 stages through DataManager. Its state is static and
 * shared, so each benchmark resets it, plants the same tree with ReplaceGameData and resets it
 * again at the end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "TestWorld.h"
#include "platform/core/Log.h"
#include "progress/DataManager.h"

using Dusklore::DataManager;
using Dusklore::GameData;
using Dusklore::StageData;

namespace {

GameData HundredStages() {
    GameData data;
    data.name = "Dusklore";
    data.stages.emplace();
    for (int i = 1; i <= 100; ++i) {
        StageData s;
        s.name = "Stage" + std::to_string(i);
        s.title = "Stage number " + std::to_string(i);
        s.level = i;
        s.achievements.emplace();
        for (int k = 0; k < 3; ++k)
            s.achievements->Add({static_cast<Dusklore::Achievement::KIND>(k), 60, false});
        data.stages->Add(std::move(s));
    }
    return data;
}

// SaveStage writes the whole tree through a flushed temporary file and a rename.
void BM_SaveStage(benchmark::State& state) {
    testkit::TestWorld world;
    DataManager::Reset();
    DataManager::ReplaceGameData(HundredStages());
    StageData* stage = DataManager::GetStageData(50);
    for (auto _ : state) {
        // The change makes each iteration save a tree that differs from the last one.
        ++stage->attempts;
        DataManager::SaveStage(*stage);
    }
    DataManager::Reset();
}
BENCHMARK(BM_SaveStage)->Unit(benchmark::kMillisecond);

// A fresh process's first lookup: read and decode the save file.
void BM_LoadSave(benchmark::State& state) {
    testkit::TestWorld world;
    DataManager::Reset();
    DataManager::ReplaceGameData(HundredStages());
    for (auto _ : state) {
        // Dropping the loaded tree forces the next lookup back to the file; without it, later
        // iterations would time a lookup in memory.
        DataManager::Reset();
        benchmark::DoNotOptimize(DataManager::GetStageData(100));
    }
    DataManager::Reset();
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMillisecond);

}  // namespace
