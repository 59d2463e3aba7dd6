/*
 * Answers questions about the build from settings loaded once, and about the device from
 * compile-time platform checks and one switchable flag.
 */
#include "platform/core/BuildInfo.h"

#include <SDL.h>

#include "platform/core/BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/storage/AssetPaths.h"

namespace platform {
namespace {

// The static is filled on the first call and lives until the program ends, so the references
// handed out below stay valid. Later changes to the file are not seen.
const BuildSettings& Load() {
    static const BuildSettings info = [] {
        auto read = BuildSettings::Load(AssetPaths::Resolve("settings/build.json"));
        if (!read) Log::Write("The build settings are refused; using defaults: " + read.Error());
        // A refused file gives defaults for every field, with none of its values kept.
        BuildSettings i = read ? *read : BuildSettings{};
        if (i.library.empty()) {
            i.library =
                i.product + ", Version=" + i.version + ", Culture=neutral, PublicKeyToken=null";
        }
        return i;
    }();
    return info;
}

}  // namespace

const std::string& BuildInfo::Product() {
    return Load().product;
}
const std::string& BuildInfo::Company() {
    return Load().company;
}
const std::string& BuildInfo::Version() {
    return Load().version;
}
const std::string& BuildInfo::LibraryName() {
    return Load().library;
}

bool Device::IsIPhone() {
#if defined(__APPLE__) && defined(SDL_PLATFORM_IOS)
    return true;
#else
    return false;
#endif
}

namespace {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(SDL_PLATFORM_IOS))
bool developmentBuild = false;
#else
bool developmentBuild = true;
#endif
}  // namespace

bool Device::IsDevelopmentBuild() {
    return developmentBuild;
}

// Nothing here sets the flag back, so this holds for the rest of the run.
void Device::PlayAsPhone() {
    developmentBuild = false;
}

void Device::KeepScreenAwake() {
    SDL_DisableScreenSaver();
}

}  // namespace platform
