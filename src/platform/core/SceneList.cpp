#include "platform/core/SceneList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {

Result<SceneList> SceneList::Load() {
    const std::string file = AssetPaths::Resolve("scenes/list.json");
    auto text = Files::ReadAllText(file);
    if (!text) return Result<SceneList>::Failure(text.Error());
    return Parse(*text, file);
}

Result<SceneList> SceneList::Parse(const std::string& text, const std::string& file) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        return Result<SceneList>::Failure(file + ": expected {\"scenes\": [names]}");
    }
    SceneList list;
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const auto& name = j["scenes"][i];
        if (!name.is_string() || name.get<std::string>().empty() ||
            name.get<std::string>().find_first_of("/\\") != std::string::npos) {
            return Result<SceneList>::Failure(file + ": scenes[" + std::to_string(i) +
                                              "]: expected a scene name");
        }
        list.names_.push_back(name.get<std::string>());
    }
    return list;
}

std::string SceneList::PathByIndex(int index) const {
    if (index < 0 || index >= Count()) return {};
    return "scenes/" + names_[static_cast<std::size_t>(index)] + ".json";
}

bool SceneList::Contains(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace platform
