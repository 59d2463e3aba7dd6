/*
 * Builds a temporary asset folder in which each given stage name is a copy of one fixture scene,
 * and makes it the asset root for as long as the object lives. Other assets are links to the real
 * ones.
 */
#include "StageAssets.h"

#include <filesystem>

#include "TestWorld.h"
#include "platform/storage/AssetPaths.h"

namespace stagetest {

namespace fs = std::filesystem;

StageAssets::StageAssets(const std::vector<std::string>& stageNames) {
    previousRoot_ = platform::AssetPaths::Root();
    root_ = testkit::MakeTempDir("stage-assets");
    const fs::path real(previousRoot_);
    const fs::path mine(root_);
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "scenes") {
            fs::create_directory_symlink(entry.path(), mine / entry.path().filename());
        }
    }
    fs::create_directory(mine / "scenes");
    for (const char* shipped : {"pieces", "list.json", "Credits.json"}) {
        fs::create_symlink(real / "scenes" / shipped, mine / "scenes" / shipped);
    }
    for (const std::string& name : stageNames) {
        fs::copy_file(fs::path(DUSKLORE_STAGE_FIXTURES) / "Stage.json",
                      mine / "scenes" / (name + ".json"));
    }
    // Switched last, so a throw from any step above leaves the previous root in force.
    platform::AssetPaths::SetRoot(root_);
}

StageAssets::~StageAssets() {
    platform::AssetPaths::SetRoot(previousRoot_);
    std::error_code ec;
    // With an error code, a failed removal doesn't throw out of the destructor.
    fs::remove_all(root_, ec);
}

}  // namespace stagetest
