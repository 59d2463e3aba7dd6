// Feeds arbitrary text to the readers of the build's settings files: the scene list, the build
// settings and the ad settings. Each either refuses the text with a message naming the file, or
// gives settings that hold together.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "FuzzFolder.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/BuildSettings.h"
#include "platform/core/SceneList.h"

namespace {

using fuzzkit::Require;

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

void CheckSceneList(const std::string& text) {
    auto list = platform::SceneList::Parse(text, "list.json");
    if (!list) {
        Require(StartsWith(list.Error(), "list.json"));
        return;
    }
    for (int i = 0; i < list->Count(); ++i) {
        Require(list->Contains(list->Names()[static_cast<std::size_t>(i)]));
        Require(!list->PathByIndex(i).empty());
    }
    Require(list->PathByIndex(list->Count()).empty());
}

void CheckBuildSettings(const std::string& text) {
    auto settings = platform::BuildSettings::Parse(text, "build.json");
    if (!settings) Require(StartsWith(settings.Error(), "build.json"));
}

void CheckAdSettings(std::span<const std::uint8_t> bytes) {
    static const auto folder = std::make_unique<fuzzkit::FuzzFolder>("settings");
    const std::string path = folder->Write("ads.json", bytes);
    auto settings = platform::AdSettings::Load(path);
    if (!settings) {
        Require(StartsWith(settings.Error(), path));
        return;
    }
    Require(!settings->androidGameId.empty() && !settings->iosGameId.empty());
    for (const auto& placement : settings->placements) Require(!placement.id.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckSceneList(text);
    CheckBuildSettings(text);
    CheckAdSettings(std::span<const std::uint8_t>(data, size));
    return 0;
}
