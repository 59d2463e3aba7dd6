/*
 * Keeps one process-wide folder path, which Path fills in when first needed and SetPath and
 * UseExisting replace outright. File goes through Path, so building a file name can itself choose
 * and create the folder.
 */
#include "platform/storage/DataFolder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/BuildInfo.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {
// Empty means not chosen yet. Path returns a reference to this string, so a later SetPath shows
// through it.
std::string& Current() {
    static std::string path;
    return path;
}
}  // namespace

const std::string& DataFolder::Path() {
    if (Current().empty()) {
        char* pref = SDL_GetPrefPath(BuildInfo::Company().c_str(), BuildInfo::Product().c_str());
        if (pref) {
            Current() = pref;
            // Trailing slashes are dropped because File adds its own; a lone "/" stays.
            SDL_free(pref);
            while (Current().size() > 1 && Current().back() == '/') Current().pop_back();
        } else {
            Current() = ".";
        }
        Files::CreateDirectories(Current());
    }
    return Current();
}

void DataFolder::SetPath(const std::string& path) {
    Current() = path;
    if (Status s = Files::CreateDirectories(path); !s) Log::Write(s.Error());
}

bool DataFolder::UseExisting(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return false;
    Current() = path;
    return true;
}

std::string DataFolder::File(const std::string& name) {
    return Path() + "/" + name;
}

}  // namespace platform
