#pragma once

#include <optional>
#include <string>

#include "platform/core/Clock.h"
#include "progress/Achievement.h"
#include "progress/GameData.h"
#include "progress/StageData.h"

namespace Dusklore {

// The one store of everything the game remembers between runs: the progress tree (loaded on
// first need from the save file, else from the default resource, else generated from the
// scene list, and kept for the life of the process) and four small values in the
// preferences. All static; every part of the game reaches it directly.
class DataManager {
  public:
    static inline const std::string stagePrefix = "Stage";
    static inline const std::string defaultFilepath = "DefaultGameData";
    static inline const std::string currentLevelKey = "current_level";
    static inline const std::string highestLevelKey = "highest_level";
    static inline const std::string clapsKey = "claps";
    static inline const std::string adLastPlayTimeKey = "ad_last_play_time";
    static constexpr int defaultClaps = 20;

    // "<data folder>/GameData.bin" and "<data folder>/GameData.json", fixed at first use.
    static const std::string& filepath();
    static const std::string& rawfilepath();
    // A free name beside the save for a copy kept of it: "GameData.bin.<why>-<local date and
    // time>", with "-1", "-2"... when that is taken.
    static std::string AsidePath(const std::string& why);

    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static int HighestLevel();
    static void SetHighestLevel(int level);
    // Reads the stored stock (default 20) and fills the cache.
    static int Claps();
    static void SetClaps(int claps);
    static float AdLastPlayTime();
    static void SetAdLastPlayTime(float seconds);

    static int GetCachedClaps();
    static void UseClap();

    // References into the tree; null when no record matches (first match in list order).
    static StageData* GetStageData(int level);
    static StageData* GetStageData(const std::string& stage);
    static GameData& GetGameData();
    // Puts `stageData` in the place of the stored record with its level, writes the save file
    // and flushes the preferences.
    static void SaveStage(const StageData& stageData);
    static int CountAchievements(Achievement::KIND kind, bool stageCompleted = true,
                                 bool achievementCompleted = false);

    // The text copy beside the save; no flow of the game calls it (the save tool does).
    static bool SaveGameDataAsText(const GameData& gameData);
    // Replaces the whole tree and writes it (the save tool's import); false when the write fails.
    static bool ReplaceGameData(GameData gameData);

    // Forgets everything in memory, as a fresh process would (tests, a new data folder).
    static void Reset();

  private:
    static void LoadGameData();
    static std::optional<GameData> LoadDefaultGameData();
    static GameData GenerateGameData();
    static bool SaveGameData(const GameData& gameData);
};

// Seconds since 1 January 2020 00:00:00, with no time zone involved.
class DateTimeExtensions {
  public:
    static float EpochSeconds(const platform::DateTime& dt);
};

}  // namespace Dusklore
