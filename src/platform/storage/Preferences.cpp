#include "platform/storage/Preferences.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace platform {
namespace {

using Value = std::variant<int, float>;

struct Store {
    bool loaded = false;
    std::map<std::string, Value> values;
};

Store& State() {
    return Services::Get<Store>();
}

void Load(Store& s) {
    s.loaded = true;
    s.values.clear();
    const std::string path = Preferences::FilePath();
    if (!Files::Exists(path)) return;
    auto text = Files::ReadAllText(path);
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const bool shaped = j.is_object() && j.contains("ints") && j["ints"].is_object() &&
                        j.contains("floats") && j["floats"].is_object();
    bool valid = shaped;
    if (shaped) {
        for (auto& [k, v] : j["ints"].items()) valid = valid && v.is_number_integer();
        for (auto& [k, v] : j["floats"].items()) valid = valid && v.is_number();
    }
    if (!valid) {
        Log::Write("preferences file " + path + " is damaged; using defaults");
        return;
    }
    for (auto& [k, v] : j["ints"].items()) s.values[k] = v.get<int>();
    for (auto& [k, v] : j["floats"].items()) s.values[k] = v.get<float>();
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
    nlohmann::json j = {{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}};
    for (auto& [k, v] : Loaded().values) {
        if (std::holds_alternative<int>(v))
            j["ints"][k] = std::get<int>(v);
        else
            j["floats"][k] = std::get<float>(v);
    }
    if (Status s = Files::WriteAtomically(FilePath(), j.dump(2) + "\n"); !s) {
        Log::Write("cannot save preferences: " + s.Error());
        return false;
    }
    return true;
}

void Preferences::Reload() {
    State().loaded = false;
}

}  // namespace platform
