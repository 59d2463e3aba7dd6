/*
 * Prints the progress save, writes it out as JSON or replaces it from a JSON file. Showing and
 * exporting both start from ReadSave; importing decodes the JSON first, then copies the old save
 * aside and replaces it last. RunSaveTool selects the data folder before it calls any of them,
 * because they ask DataManager for their paths as they run. Errors travel as text up to Fail,
 * which turns them into the exit code.
 */
#include "SaveTool.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <span>

#include "platform/core/Log.h"
#include "platform/serialization/FloatText.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "progress/DataManager.h"
#include "progress/GameDataJson.h"
#include "progress/GameDataNrbf.h"

namespace dusklore_app {

using Dusklore::Achievement;
using Dusklore::DataManager;
using Dusklore::GameData;

namespace {

// Returns the exit code so that a caller can report and leave in one statement.
int Fail(const std::string& line) {
    std::fprintf(stderr, "dusklore save: %s\n", line.c_str());
    return 2;
}

// Reads the save as it is, without the store's fallbacks, so looking never changes it.
platform::Result<GameData> ReadSave() {
    const std::string& path = DataManager::filepath();
    if (!platform::Files::Exists(path))
        return platform::Result<GameData>::Failure("no save file at " + path);
    auto bytes = platform::Files::ReadAllBytes(path);
    if (!bytes) return platform::Result<GameData>::Failure(bytes.Error());
    // The span views the file's bytes as unsigned without copying them, so `bytes` must outlive
    // the call.
    auto tree = Dusklore::GameDataNrbf::Read(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    // The decoder is given bytes and no file name, so the path is added to its message here.
    if (!tree) return platform::Result<GameData>::Failure(path + ": " + tree.Error());
    return tree;
}

const char* KindName(Achievement::KIND kind) {
    switch (kind) {
        case Achievement::KIND::Friend:
            return "Friend";
        case Achievement::KIND::Time:
            return "Time";
        case Achievement::KIND::Secret:
            return "Secret";
        case Achievement::KIND::Any:
            return "Any";
    }
    // Reached by a value outside the four enumerators, which an enum variable can hold.
    return "?";
}

int Show() {
    auto tree = ReadSave();
    if (!tree) return Fail(tree.Error());
    // A save without a stage list is no error: nothing is printed and the exit code is 0. A stage
    // without achievements still gets its own line.
    if (!tree->stages) return 0;
    for (const Dusklore::StageData& s : *tree->stages) {
        std::printf("%s\n", s.ToString().c_str());
        if (!s.achievements) continue;
        for (const Achievement& a : *s.achievements) {
            std::printf("  badge %s %s %s\n", KindName(a.kind),
                        platform::FloatText::General(a.data).c_str(),
                        a.completed ? "earned" : "not earned");
        }
    }
    return 0;
}

// The save is read and left as it is; the path of the text copy goes to standard output.
int ToJson() {
    auto tree = ReadSave();
    if (!tree) return Fail(tree.Error());
    if (!DataManager::SaveGameDataAsText(*tree))
        return Fail("cannot write " + DataManager::rawfilepath());
    std::printf("%s\n", DataManager::rawfilepath().c_str());
    return 0;
}

// The order protects the save: reading, decoding and the copy of the old save must all succeed
// before the replacement starts, and each failure before that returns with the save untouched.
int FromJson(const std::string& file) {
    auto text = platform::Files::ReadAllText(file);
    if (!text) return Fail(text.Error());
    auto tree =
        Dusklore::GameDataJson::FromText(*text, file, Dusklore::GameDataJson::Demand::Saveable);
    if (!tree) return Fail(tree.Error());
    // The save it replaces stays beside it, so an import is never the end of a progress.
    const std::string& save = DataManager::filepath();
    if (platform::Files::Exists(save)) {
        // The old save is copied as raw bytes and not through ReadSave, so one that no longer
        // decodes can still be kept and replaced.
        auto old = platform::Files::ReadAllBytes(save);
        if (!old) return Fail(old.Error());
        const std::string kept = DataManager::AsidePath("replaced");
        if (platform::Status s = platform::Files::WriteAtomically(kept, *old); !s)
            return Fail(s.Error());
        std::printf("kept the old save as %s\n", kept.c_str());
    }
    if (!DataManager::ReplaceGameData(std::move(*tree))) return Fail("cannot write " + save);
    std::printf("%s\n", save.c_str());
    return 0;
}

}  // namespace

int RunSaveTool(int argc, char** argv) {
    // main passes the arguments shifted by one, so argv[0] is "save" and CLI11 takes it as the
    // program name.
    CLI::App app{"Look at or repair the progress save", "dusklore save"};
    std::string dataDir;
    std::string file;
    app.add_option("--data-dir", dataDir, "Folder of the save (default: the game's data folder)");
    // Exactly one subcommand is required, which is why the last return can assume from-json.
    app.require_subcommand(1);
    auto* show = app.add_subcommand("show", "Print each stage's line and its badges");
    auto* toJson =
        app.add_subcommand("to-json", "Write the text copy GameData.json beside the save");
    auto* fromJson = app.add_subcommand("from-json", "Write a JSON progress tree as the save");
    fromJson->add_option("FILE", file, "The JSON file")->required();
    // The option is repeated on each subcommand and bound to the same string, so it works on
    // either side: "save --data-dir D show" and "save show --data-dir D".
    for (auto* sub : {show, toJson, fromJson})
        sub->add_option("--data-dir", dataDir, "Folder of the save");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        return Fail(std::string(e.what()) + " (see dusklore save --help)");
    }
    platform::Log::SetEchoToStderr(false);
    // Reading a save never makes a folder: a mistyped --data-dir is said, not created.
    if (!dataDir.empty() && (*show || *toJson) && !platform::DataFolder::UseExisting(dataDir))
        return Fail("no data folder " + dataDir);
    // An App converts to true when its subcommand was given. This leaves from-json, which may name
    // a folder that does not exist yet.
    if (!dataDir.empty() && !*show && !*toJson) platform::DataFolder::SetPath(dataDir);
    if (*show) return Show();
    if (*toJson) return ToJson();
    return FromJson(file);
}

}  // namespace dusklore_app
