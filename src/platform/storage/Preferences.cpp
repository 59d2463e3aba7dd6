#include "platform/storage/Preferences.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/serialization/ObjectReader.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

using Value = std::variant<int, float>;

struct Store {
    bool loaded = false;
    // The file is there but could not be read: this run never writes over it.
    bool keepFile = false;
    std::map<std::string, Value> values;
    // What the file holds as far as this run knows: what it read or last wrote there. Empty
    // when the file is missing, damaged or unknown, so the next Save writes it.
    std::optional<std::map<std::string, Value>> inFile;
};

Store& State() {
    return Services::Get<Store>();
}

Status Decode(const std::string& path, const std::string& text, std::map<std::string, int>& ints,
              std::map<std::string, float>& floats) {
    JsonDocument document(path);
    auto json = document.Parse(text);
    if (!json) return Status::Failure(json.Error());
    return ObjectReader(JsonValue(*json, document))
        .Required("ints", ints)
        .Required("floats", floats)
        .Finish();
}

void Load(Store& s) {
    s.loaded = true;
    s.keepFile = false;
    s.values.clear();
    s.inFile.reset();
    const std::string path = Preferences::FilePath();
    if (!Files::Exists(path)) return;
    auto text = Files::ReadAllText(path);
    if (!text) {
        // Only a file that was read and could not be decoded is damaged; one that could not be
        // opened now (no permission, too many open files, a failing device) may be fine later.
        s.keepFile = true;
        Log::Write("The preferences file cannot be read now (" + text.Error() +
                   "); using defaults and leaving the file as it is");
        return;
    }
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    if (Status read = Decode(path, *text, ints, floats); !read) {
        Log::Write("The preferences file is damaged; using defaults: " + read.Error());
        return;
    }
    for (const auto& [k, v] : ints) s.values[k] = v;
    for (const auto& [k, v] : floats) s.values[k] = v;
    s.inFile = s.values;
}

Store& Loaded() {
    Store& s = State();
    if (!s.loaded) Load(s);
    return s;
}

}  // namespace

std::string Preferences::FilePath() {
    return DataFolder::File("preferences.json");
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

void Preferences::SetInt(const std::string& key, int value) {
    Loaded().values[key] = value;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    if (it == v.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

void Preferences::SetFloat(const std::string& key, float value) {
    Loaded().values[key] = value;
}

bool Preferences::HasKey(const std::string& key) {
    return Loaded().values.count(key) > 0;
}
void Preferences::DeleteKey(const std::string& key) {
    Loaded().values.erase(key);
}
void Preferences::DeleteAll() {
    Loaded().values.clear();
}

bool Preferences::Save() {
    Store& s = Loaded();
    if (s.keepFile) return false;
    // Every save of the progress saves the preferences too, and each write costs two flushes to
    // storage; unchanged values are left in the file that already holds them.
    if (s.inFile && *s.inFile == s.values && Files::Exists(FilePath())) return true;
    nlohmann::json j = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
    for (auto& [k, v] : s.values) {
        if (std::holds_alternative<int>(v))
            j["ints"][k] = std::get<int>(v);
        else
            j["floats"][k] = std::get<float>(v);
    }
    if (Status written = Files::WriteAtomically(FilePath(), j.dump(2) + "\n"); !written) {
        Log::Write("cannot save preferences: " + written.Error());
        return false;
    }
    s.inFile = s.values;
    return true;
}

void Preferences::Reload() {
    State().loaded = false;
}

}  // namespace platform
