#include "platform/ads/AdSettings.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/serialization/ObjectReader.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

std::optional<std::string>& FileOverride() {
    static std::optional<std::string> path;
    return path;
}
std::optional<AdSettings>& Cached() {
    static std::optional<AdSettings> settings;
    return settings;
}

// A text that must be there and not be empty.
void ReadId(ObjectReader& r, const char* key, std::string& out) {
    r.Required(key, out);
    if (r.Ok() && out.empty()) r.Check(r.Object().Member(key).Expected("a non-empty text"));
}

}  // namespace

template <>
struct FieldTraits<AdSettings::Placement> {
    static std::string TypeName() { return "placement"; }
    static Status Read(const JsonValue& v, AdSettings::Placement& out) {
        ObjectReader r(v);
        ReadId(r, "id", out.id);
        return r.Field("rewarded", out.rewarded).Finish();
    }
};

Result<AdSettings> AdSettings::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return Result<AdSettings>::Failure(path + ": cannot be read");
    JsonDocument document(path);
    auto json = document.Parse(*text);
    if (!json) return Result<AdSettings>::Failure(json.Error());
    AdSettings s;
    ObjectReader r(JsonValue(*json, document));
    ReadId(r, "androidGameId", s.androidGameId);
    ReadId(r, "iosGameId", s.iosGameId);
    r.Field("placements", s.placements);
    if (Status read = r.Finish(); !read) return Result<AdSettings>::Failure(read.Error());
    return s;
}

const AdSettings& AdSettings::Shipped() {
    if (!Cached()) {
        const std::string path = FileOverride().value_or(AssetPaths::Resolve("settings/ads.json"));
        auto loaded = Load(path);
        if (loaded) {
            Cached() = std::move(*loaded);
        } else {
            Log::Write("The ad settings are refused; no ads will be shown: " + loaded.Error());
            Cached() = AdSettings{};
        }
    }
    return *Cached();
}

void AdSettings::UseFile(const std::string& path) {
    if (path.empty())
        FileOverride().reset();
    else
        FileOverride() = path;
    Cached().reset();
}

}  // namespace platform
