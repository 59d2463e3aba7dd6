#include "platform/storage/AssetPaths.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

std::string& Override() {
    static std::string root;
    return root;
}

std::string Search() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (int i = 0; !ec && i < 6 && !dir.empty(); ++i) {
        const fs::path candidate = dir / "assets";
        if (fs::exists(candidate / "scenes" / "list.json", ec)) return candidate.string();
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
