/*
 * Reads the ordered list of scenes from JSON and answers lookups by position and by name.
 */
#include "platform/core/SceneList.h"

#include <algorithm>

#include "platform/serialization/ObjectReader.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Files.h"

namespace platform {

Result<SceneList> SceneList::Load() {
    const std::string file = AssetPaths::Resolve("scenes/list.json");
    auto text = Files::ReadAllText(file);
    if (!text) return Result<SceneList>::Failure(text.Error());
    return Parse(*text, file);
}

// The names are looked at only once Finish has reported no error, and one bad name fails the whole
// list.
Result<SceneList> SceneList::Parse(const std::string& text, const std::string& file) {
    JsonDocument document(file);
    auto json = document.Parse(text);
    if (!json) return Result<SceneList>::Failure(json.Error());
    const JsonValue root(*json, document);
    SceneList list;
    ObjectReader r(root);
    r.Required("scenes", list.names_);
    if (Status s = r.Finish(); !s) return Result<SceneList>::Failure(s.Error());
    for (std::size_t i = 0; i < list.names_.size(); ++i) {
        const std::string& name = list.names_[i];
        // PathByIndex puts the name straight into a path, so separators are refused: "Stage1"
        // passes, "a/b" does not.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
            return Result<SceneList>::Failure(
                root.Member("scenes").Item(i).Expected("a scene name").Error());
        }
    }
    return list;
}

std::string SceneList::PathByIndex(int index) const {
    // Checked while still signed: -1 cast to size_t would become a huge index. With "Stage1"
    // first, index 0 gives "scenes/Stage1.json".
    if (index < 0 || index >= Count()) return {};
    return "scenes/" + names_[static_cast<std::size_t>(index)] + ".json";
}

bool SceneList::Contains(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

}  // namespace platform
