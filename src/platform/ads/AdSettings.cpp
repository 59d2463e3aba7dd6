/*
 * Reads the ad settings from JSON, refusing unknown keys and wrong types, and keeps one parsed
 * copy in memory. Load works through the identifiers and then the placements, stops at the first
 * error and puts the file's path in front of its message. Shipped() calls Load when the cache is
 * empty and stores the outcome, empty settings after a failure included. UseFile changes the path
 * and empties the cache.
 */
#include "platform/ads/AdSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

// A static inside a function is made on first use, so this and Cached() work even when called
// while other globals are being constructed.
std::optional<std::string>& FileOverride() {
    static std::optional<std::string> path;
    return path;
}
std::optional<AdSettings>& Cached() {
    static std::optional<AdSettings> settings;
    return settings;
}

Status ReadId(const nlohmann::json& j, const char* key, std::string& out) {
    // Indexing a const JSON object with a key it lacks is undefined, so `contains` comes first.
    // `out` is written only on success.
    if (!j.contains(key)) return Status::Failure(std::string("missing \"") + key + "\"");
    const nlohmann::json& v = j[key];
    if (!v.is_string() || v.get<std::string>().empty())
        return Status::Failure(std::string("\"") + key + "\" must be a non-empty text");
    out = v.get<std::string>();
    return Status::Success();
}

Status ReadPlacements(const nlohmann::json& j, std::vector<AdSettings::Placement>& out) {
    // The list may be left out, which gives no placements; the two identifiers may not.
    if (!j.contains("placements")) return Status::Success();
    const nlohmann::json& list = j["placements"];
    if (!list.is_array()) return Status::Failure("\"placements\" must be a list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = "placements[" + std::to_string(i) + "]";
        const nlohmann::json& p = list[i];
        if (!p.is_object()) return Status::Failure(where + " must be an object");
        AdSettings::Placement placement;
        for (const auto& [key, value] : p.items()) {
            if (key == "id") {
                if (!value.is_string() || value.get<std::string>().empty())
                    return Status::Failure(where + ".id must be a non-empty text");
                placement.id = value.get<std::string>();
            } else if (key == "rewarded") {
                if (!value.is_boolean())
                    return Status::Failure(where + ".rewarded must be true or false");
                placement.rewarded = value.get<bool>();
            } else {
                return Status::Failure(where + ": unknown key \"" + key + "\"");
            }
        }
        // An empty id is refused above, so this catches an entry with no "id" key: {"rewarded":
        // true} as the second entry is reported as placements[1].
        if (placement.id.empty()) return Status::Failure(where + ": missing \"id\"");
        out.push_back(placement);
    }
    return Status::Success();
}

}  // namespace

Result<AdSettings> AdSettings::Load(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) return Result<AdSettings>::Failure("ad settings " + path + ": cannot be read");
    // The last argument turns exceptions off: bad syntax gives a discarded value, tested next, in
    // place of a throw.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return Result<AdSettings>::Failure("ad settings " + path + ": not a JSON object");
    for (const auto& [key, value] : j.items()) {
        if (key != "androidGameId" && key != "iosGameId" && key != "placements")
            return Result<AdSettings>::Failure("ad settings " + path + ": unknown key \"" + key +
                                               "\"");
    }
    AdSettings s;
    Status read = ReadId(j, "androidGameId", s.androidGameId);
    if (read) read = ReadId(j, "iosGameId", s.iosGameId);
    if (read) read = ReadPlacements(j, s.placements);
    if (!read) return Result<AdSettings>::Failure("ad settings " + path + ": " + read.Error());
    return s;
}

const AdSettings& AdSettings::Shipped() {
    if (!Cached()) {
        const std::string path = FileOverride().value_or(AssetPaths::Resolve("settings/ads.json"));
        auto loaded = Load(path);
        if (loaded) {
            Cached() = std::move(*loaded);
        } else {
            Log::Write(loaded.Error() + "; no ads will be shown");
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
    // Destroys the cached settings, so a reference from an earlier Shipped() must not be used
    // after this.
    Cached().reset();
}

}  // namespace platform
