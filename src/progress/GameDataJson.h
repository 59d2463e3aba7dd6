#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "progress/GameData.h"

namespace Dusklore {

// The JSON text form of the progress tree (the text copy and the default progress resource):
// objects keyed by the field names, lists as arrays, kind as its number. Absent texts and lists
// are written as null; when read, a missing key or null gives the field's empty value.
class GameDataJson {
  public:
    // Keys in the records' declared order.
    static nlohmann::ordered_json ToJson(const GameData& data);
    // Indented by four spaces.
    static std::string ToText(const GameData& data);

    // What a text must hold beyond its shape: nothing more (what it leaves out is empty), or
    // what the game itself always writes, every stage with its scene name and level and no two
    // stages of one name (for importing a tree as the save).
    enum class Demand { Shape, Saveable };

    // Refuses anything but an object of that shape (unknown keys, wrong types, a kind other
    // than 0 to 3) or short of `demand`, naming `file` and the place. Lists read here are new
    // lists, grown item by item.
    static platform::Result<GameData> FromJson(const nlohmann::json& json, const std::string& file,
                                               Demand demand = Demand::Shape);
    static platform::Result<GameData> FromText(std::string_view text, const std::string& file,
                                               Demand demand = Demand::Shape);
};

}  // namespace Dusklore
