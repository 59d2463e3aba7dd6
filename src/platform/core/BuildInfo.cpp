#include "platform/core/BuildInfo.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

struct Info {
    std::string product = "Dusklore";
    std::string company = "Dusklore";
    std::string version = "0.0.0";
    std::string library;
};

const Info& Load() {
    static const Info info = [] {
        Info i;
        const std::string path = AssetPaths::Resolve("settings/build.json");
        auto text = Files::ReadAllText(path);
        const nlohmann::json j =
            text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        auto take = [&](const char* key, std::string& out) {
            if (j.is_object() && j.contains(key) && j[key].is_string()) out = j[key];
        };
        if (!j.is_object()) Log::Write("build settings " + path + " unreadable; using defaults");
        take("product", i.product);
        take("company", i.company);
        take("version", i.version);
        take("library", i.library);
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

void Device::PlayAsPhone() {
    developmentBuild = false;
}

void Device::KeepScreenAwake() {
    SDL_DisableScreenSaver();
}

}  // namespace platform
