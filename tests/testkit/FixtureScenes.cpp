/*
 * Makes a temporary asset root that mirrors the current one through links, except that scenes is a
 * real folder holding copies of the fixtures beside links to the remaining shipped scenes. The
 * constructor switches to it and the destructor switches back before deleting it.
 */
#include "FixtureScenes.h"

#include <filesystem>
#include <set>

#include "TestWorld.h"
#include "platform/storage/AssetPaths.h"

namespace testkit {

namespace fs = std::filesystem;

std::string FixturePath(const std::string& relative) {
    return (fs::path(DUSKLORE_TEST_FIXTURES) / relative).string();
}

FixtureScenes::FixtureScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    previousRoot_ = platform::AssetPaths::Root();
    root_ = MakeTempDir("fixture-assets");
    const fs::path real(previousRoot_);
    const fs::path mine(root_);
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "scenes") {
            fs::create_directory_symlink(entry.path(), mine / entry.path().filename());
        }
    }
    fs::create_directory(mine / "scenes");
    // File names already taken by fixtures: with "Stage1" given, "Stage1.json" is in the set and
    // the shipped file of that name gets no link, which would otherwise throw because the name
    // exists.
    std::set<std::string> replaced;
    for (const auto& [name, file] : scenes) {
        const std::string target = name + ".json";
        fs::copy_file(file, mine / "scenes" / target);
        replaced.insert(target);
    }
    for (const auto& entry : fs::directory_iterator(real / "scenes")) {
        const std::string shipped = entry.path().filename().string();
        if (!replaced.contains(shipped))
            fs::create_symlink(entry.path(), mine / "scenes" / shipped);
    }
    platform::AssetPaths::SetRoot(root_);
}

FixtureScenes::~FixtureScenes() {
    platform::AssetPaths::SetRoot(previousRoot_);
    std::error_code ec;
    fs::remove_all(root_, ec);
}

}  // namespace testkit
