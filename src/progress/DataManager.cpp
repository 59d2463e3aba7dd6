/*
 * Holds the player's progress in two places: the stage and badge records in a binary save file,
 * and the level numbers, claps and ad time in Preferences. The records are loaded on first use
 * through GetGameData and kept in one shared Store, which the other methods read and change in
 * memory. Loading falls back from the save file to the bundled default data and then to data
 * generated from the scene list. Changes to the records reach the disk only through SaveStage,
 * SaveGameData or ReplaceGameData.
 */
#include "progress/DataManager.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneList.h"
#include "platform/core/Services.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "progress/GameDataJson.h"
#include "progress/GameDataNrbf.h"

namespace Dusklore {

using platform::Files;
using platform::Log;
using platform::Preferences;

namespace {

struct Store {
    bool pathsSet = false;
    std::string filepath;
    std::string rawfilepath;
    std::optional<GameData> currentGameData;
    int currentClaps = 0;
    bool cachedClapsSet = false;
    // The save file was there but could not be read (permissions, too many open files, an I/O
    // error): it may be perfectly good, so this run must not write over it.
    bool keepSaveFile = false;
};

// The paths are filled in on first access, and again after Reset, since a fresh Store has pathsSet
// false. Go through this function rather than fetching the Store directly, or the paths may be
// empty.
Store& State() {
    Store& store = platform::Services::Get<Store>();
    if (!store.pathsSet) {
        store.pathsSet = true;
        store.filepath = platform::DataFolder::Path() + "/" + "GameData.bin";
        store.rawfilepath = platform::DataFolder::Path() + "/" + "GameData.json";
    }
    return store;
}

// A 32-bit decimal integer with optional surrounding blanks and a leading sign.
std::optional<std::int32_t> ParseLevel(const std::string& text) {
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Blank text and a sign alone have no digits and are refused.
    if (i == end) return std::nullopt;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // One more than INT_MAX is let through because "-2147483648" passes that value before its
        // sign is applied; the range check below refuses it when positive. Stopping here also
        // keeps a long run of digits from overflowing the long long.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Zero-padded fields from year down to second make the stamps sort by time as plain text.
std::string Stamp() {
    const platform::DateTime now = platform::Clock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    return buf;
}

}  // namespace

std::string DataManager::AsidePath(const std::string& why) {
    const std::string base = filepath() + "." + why + "-" + Stamp();
    std::string aside = base;
    // Two files set aside within the same second share a base name, so the later ones get "-1",
    // "-2" and so on.
    for (int n = 1; Files::Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

namespace {

// Keeps an unreadable save for the player instead of overwriting it.
void MoveAside(const std::string& path, const std::string& reason) {
    const std::string aside = DataManager::AsidePath("damaged");
    if (platform::Status s = Files::Rename(path, aside); !s) {
        Log::Write("The save file cannot be read (" + reason + ") nor moved aside: " + s.Error());
        return;
    }
    Log::Write("The save file cannot be read (" + reason + "); it is kept as " + aside);
}

}  // namespace

const std::string& DataManager::filepath() {
    return State().filepath;
}
const std::string& DataManager::rawfilepath() {
    return State().rawfilepath;
}

int DataManager::CurrentLevel() {
    return Preferences::GetInt(currentLevelKey, 1);
}
void DataManager::SetCurrentLevel(int level) {
    Preferences::SetInt(currentLevelKey, level);
}
int DataManager::HighestLevel() {
    return Preferences::GetInt(highestLevelKey, 1);
}
void DataManager::SetHighestLevel(int level) {
    Preferences::SetInt(highestLevelKey, level);
}

// Reads the stored count every time and refreshes the cache as it does so.
int DataManager::Claps() {
    Store& s = State();
    s.currentClaps = Preferences::GetInt(clapsKey, defaultClaps);
    s.cachedClapsSet = true;
    return s.currentClaps;
}

void DataManager::SetClaps(int claps) {
    Store& s = State();
    s.currentClaps = claps;
    Preferences::SetInt(clapsKey, claps);
    s.cachedClapsSet = true;
}

float DataManager::AdLastPlayTime() {
    return Preferences::GetFloat(adLastPlayTimeKey, 0);
}
void DataManager::SetAdLastPlayTime(float seconds) {
    Preferences::SetFloat(adLastPlayTimeKey, seconds);
}

int DataManager::GetCachedClaps() {
    // Preferences are read only while the cache is unset; after that SetClaps and Claps keep it
    // current.
    return State().cachedClapsSet ? State().currentClaps : Claps();
}

void DataManager::UseClap() {
    // Starts from the stored count, not the cached one, and SetClaps then updates both.
    SetClaps(Claps() - 1);
}

GameData& DataManager::GetGameData() {
    // LoadGameData sets the data on every path, even when no file can be read or written, so the
    // dereference below always has a value.
    if (!State().currentGameData) LoadGameData();
    return *State().currentGameData;
}

// The pointer leads into the shared data, so edits through it change the progress in memory. Don't
// hold it across ReplaceGameData or Reset, which discard the records it points to.
StageData* DataManager::GetStageData(int level) {
    GameData& data = GetGameData();
    if (!data.stages) return nullptr;
    for (StageData& s : *data.stages) {
        if (s.level == level) return &s;
    }
    return nullptr;
}

StageData* DataManager::GetStageData(const std::string& stage) {
    GameData& data = GetGameData();
    if (!data.stages) return nullptr;
    for (StageData& s : *data.stages) {
        // The name is optional; a stage without one never matches, not even an empty string.
        if (s.name && *s.name == stage) return &s;
    }
    return nullptr;
}

void DataManager::SaveStage(const StageData& stageData) {
    GameData& data = GetGameData();
    Log::Write("saving stage: " + std::to_string(stageData.level));
    if (data.stages) {
        // The caller usually passes the stored record itself, which then needs no copy.
        for (std::size_t i = 0; i < data.stages->Count(); ++i) {
            // Records are matched by level, not by name, and only the first match is replaced. A
            // level that is not in the list is not added, though the data is still saved.
            if ((*data.stages)[i].level == stageData.level) {
                data.stages->Set(i, stageData);
                break;
            }
        }
    }
    SaveGameData(data);
    // Levels and claps live in Preferences, so they are saved at the same point as the stage.
    Preferences::Save();
}

int DataManager::CountAchievements(Achievement::KIND kind, bool stageCompleted,
                                   bool achievementCompleted) {
    int count = 0;
    GameData& data = GetGameData();
    if (!data.stages) return 0;
    for (const StageData& s : *data.stages) {
        // Both flags are exact filters, not minimums: passing false for stageCompleted counts
        // badges of unfinished stages only. A stage without a badge list adds nothing.
        if (s.completed != stageCompleted || !s.achievements) continue;
        for (const Achievement& a : *s.achievements) {
            const bool kindMatches = kind == Achievement::KIND::Any || a.kind == kind;
            if (kindMatches && a.completed == achievementCompleted) ++count;
        }
    }
    return count;
}

// Leaves usable data in the Store whatever happens. A missing, undecodable or unreadable file all
// continue to the defaults, but they differ in what becomes of the file.
void DataManager::LoadGameData() {
    Store& s = State();
    if (Files::Exists(s.filepath)) {
        auto bytes = Files::ReadAllBytes(s.filepath);
        if (bytes) {
            auto tree = GameDataNrbf::Read(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
            if (tree) {
                s.currentGameData = std::move(*tree);
                Log::Write("Game data loaded!");
                return;
            }
            // Has to come before the save below, which writes to this same path.
            MoveAside(s.filepath, tree.Error());
        } else {
            // Only a file that was read and could not be decoded is damaged.
            s.keepSaveFile = true;
            Log::Write("The save file cannot be read now (" + bytes.Error() +
                       "); playing on the default progress and leaving the file as it is");
        }
    }
    Log::Write("There is no save data yet. Getting default data");
    std::optional<GameData> tree = LoadDefaultGameData();
    if (!tree) {
        Log::Write("There is no save data yet. Generating default data");
        tree = GenerateGameData();
    }
    // The result is not checked: play goes on with the data in memory if the write fails or
    // keepSaveFile forbids it. The save must precede the move, which empties the tree.
    SaveGameData(*tree);
    s.currentGameData = std::move(*tree);
}

std::optional<GameData> DataManager::LoadDefaultGameData() {
    std::optional<std::string> text = platform::Resources::LoadText(defaultFilepath);
    // Missing, empty and refused default text all return nothing, which sends LoadGameData on to
    // GenerateGameData.
    if (!text || text->empty()) return std::nullopt;
    auto tree = GameDataJson::FromText(*text, defaultFilepath);
    if (!tree) {
        Log::Write("The default game data is refused: " + tree.Error());
        return std::nullopt;
    }
    return std::move(*tree);
}

GameData DataManager::GenerateGameData() {
    GameData data;
    data.version = platform::BuildInfo::Version();
    data.name = platform::BuildInfo::Product();
    data.developer = platform::BuildInfo::Company();
    data.stages = RecordList<StageData>();
    platform::SceneList list;
    // A running engine already has the scene list; without one the list is loaded separately. If
    // that fails too, the list stays empty and the result has no stages.
    if (platform::Engine::Exists()) {
        list = platform::Engine::Get().Scenes();
    } else if (auto loaded = platform::SceneList::Load()) {
        list = *loaded;
    } else {
        Log::Write(loaded.Error());
    }
    for (int i = 0; i < list.Count(); ++i) {
        // The stem drops the folder and the extension, leaving the bare scene name.
        const std::string name = std::filesystem::path(list.PathByIndex(i)).stem().string();
        if (name.compare(0, stagePrefix.size(), stagePrefix) == 0) {
            const std::optional<std::int32_t> level = ParseLevel(name.substr(stagePrefix.size()));
            // Whatever follows the prefix must be a whole number: "12" gives level 12, while "12b"
            // leaves the scene out.
            if (!level) continue;
            StageData stage;
            stage.name = name;
            stage.level = *level;
            stage.achievements = RecordList<Achievement>();
            data.stages->Add(std::move(stage));
        }
        Log::Write("Scene: " + name);
    }
    return data;
}

bool DataManager::SaveGameData(const GameData& gameData) {
    // Set when an existing save could not be read; it blocks every write to that path until Reset.
    if (State().keepSaveFile) return false;
    // Encoding finishes before the disk is touched, so data that cannot be encoded leaves the
    // previous save intact.
    auto bytes = GameDataNrbf::Write(gameData, platform::BuildInfo::LibraryName());
    if (!bytes) {
        Log::Write("The save file cannot be written: " + bytes.Error());
        return false;
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // The atomic write means an interrupted save does not leave a half-written file in place of
    // the old one.
    if (platform::Status s = Files::WriteAtomically(State().filepath, view); !s) {
        Log::Write("The save file cannot be written: " + s.Error());
        return false;
    }
    return true;
}

// Not held back by keepSaveFile, since it writes to a different path; nothing here reads this copy
// back.
bool DataManager::SaveGameDataAsText(const GameData& gameData) {
    if (platform::Status s =
            Files::WriteAllText(State().rawfilepath, GameDataJson::ToText(gameData));
        !s) {
        Log::Write("The text copy cannot be written: " + s.Error());
        return false;
    }
    return true;
}

bool DataManager::ReplaceGameData(GameData gameData) {
    // Saved first, so that on failure the progress in memory stays as it was and still agrees with
    // the caller's false.
    if (!SaveGameData(gameData)) return false;
    State().currentGameData = std::move(gameData);
    return true;
}

void DataManager::Reset() {
    // Forgets the cached records, claps, paths and the write block, without touching the disk; the
    // next access loads afresh.
    State() = Store{};
}

float DateTimeExtensions::EpochSeconds(const platform::DateTime& dt) {
    static const std::int64_t epoch = platform::DateTime{2020, 1, 1, 0, 0, 0, 0}.Ticks();
    // Ticks are 100 nanoseconds long, so 10,000,000 make a second: 25,000,000 ticks past the epoch
    // give 2.5. Subtracting as integers first keeps full precision until the division.
    const double seconds = static_cast<double>(dt.Ticks() - epoch) / 10'000'000.0;
    // A float holds every whole second exactly only up to 2^24, so larger results are rounded to
    // coarser steps.
    return static_cast<float>(seconds);
}

}  // namespace Dusklore
