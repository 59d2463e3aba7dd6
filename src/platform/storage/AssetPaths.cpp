#include "platform/storage/AssetPaths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string& Override() {
    static std::string root;
    return root;
}

// The executable's own folder, as the platform knows it (SDL also finds it inside app bundles).
std::filesystem::path ProgramFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        return dir;
    }
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
}

std::string Search() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = ProgramFolder();
    for (int i = 0; i < 6 && !dir.empty(); ++i) {
        // A build tree or a checkout keeps them beside the program; an installed game under
        // share/ of the prefix the program is in.
        for (const fs::path& candidate : {dir / "assets", dir / "share" / "dusklore" / "assets"}) {
            if (fs::exists(candidate / "scenes" / "list.json", ec)) return candidate.string();
        }
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return DUSKLORE_SOURCE_ASSETS;
}

}  // namespace

const std::string& AssetPaths::Root() {
    if (Override().empty()) Override() = Search();
    return Override();
}

void AssetPaths::SetRoot(const std::string& root) {
    Override() = root;
}

std::string AssetPaths::Resolve(const std::string& relative) {
    return Root() + "/" + relative;
}

}  // namespace platform
