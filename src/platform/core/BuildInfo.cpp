#include "platform/core/BuildInfo.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/serialization/ObjectReader.h"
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

Status Read(const std::string& path, Info& out) {
    auto text = Files::ReadAllText(path);
    if (!text) return Status::Failure(text.Error());
    JsonDocument document(path);
    auto json = document.Parse(*text);
    if (!json) return Status::Failure(json.Error());
    return ObjectReader(JsonValue(*json, document))
        .Field("product", out.product)
        .Field("company", out.company)
        .Field("version", out.version)
        .Field("library", out.library)
        .Finish();
}

const Info& Load() {
    static const Info info = [] {
        Info i;
        if (Status s = Read(AssetPaths::Resolve("settings/build.json"), i); !s) {
            Log::Write("The build settings are refused; using defaults: " + s.Error());
            i = Info{};
        }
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
