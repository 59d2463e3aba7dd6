// Feeds arbitrary text to the scene loader. An input is a scene file, optionally followed by a
// NUL byte and a piece file that the scene can include as "Fuzz"; the shipped pieces can be
// included too. A scene the loader accepts goes live in a headless engine for a few frames, so
// that every value the loader lets through also reaches physics, particles, sound and
// navigation without fault.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "GameClasses.h"
#include "platform/EngineModules.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneList.h"
#include "platform/core/SceneLoader.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using fuzzkit::Require;

constexpr long kFrames = 3;

struct Assets {
    // The shipped assets seen through links, with a scenes/pieces folder that also holds the
    // input's piece.
    fuzzkit::FuzzFolder root{"scene"};
    fuzzkit::FuzzFolder data{"scene-data"};
    platform::SceneList scenes;
    std::string piecePath;
};

Assets& Shared() {
    static Assets assets;
    return assets;
}

void LinkEntries(const fs::path& from, const fs::path& to, std::string_view except) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        if (entry.path().filename() == except) continue;
        fs::create_symlink(fs::absolute(entry.path()), to / entry.path().filename());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEchoToStderr(false);
    Dusklore::RegisterGameClasses();
    const fs::path shipped = platform::AssetPaths::Root();
    Assets& a = Shared();
    auto list = platform::SceneList::Load();
    Require(list.Ok());
    a.scenes = std::move(*list);
    const fs::path root = a.root.Path();
    LinkEntries(shipped, root, "scenes");
    LinkEntries(shipped / "scenes", root / "scenes", "pieces");
    LinkEntries(shipped / "scenes" / "pieces", root / "scenes" / "pieces", "");
    a.piecePath = (root / "scenes" / "pieces" / "Fuzz.json").string();
    platform::AssetPaths::SetRoot(root.string());
    platform::DataFolder::SetPath(a.data.Path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Assets& a = Shared();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string scene(input.substr(0, split));
    std::error_code ec;
    fs::remove(a.piecePath, ec);
    if (split != std::string_view::npos) {
        a.root.Write("scenes/pieces/Fuzz.json",
                     std::span<const std::uint8_t>(data + split + 1, size - split - 1));
    }

    platform::Engine engine;
    engine.SetSceneList(a.scenes);
    auto loaded = platform::SceneLoader::Parse(scene, "Fuzz.json", "Fuzz", a.scenes);
    if (!loaded) {
        Require(!loaded.Error().empty());
        return 0;
    }
    platform::EngineModuleOptions options;
    options.ads.reset();
    Require(platform::AddEngineModules(engine, std::move(options)).Ok());
    engine.SetScene(std::move(*loaded));
    platform::HeadlessDriver(engine, 50).RunFrames(kFrames);
    return 0;
}
