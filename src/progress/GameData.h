#pragma once

#include <optional>
#include <string>

#include "progress/RecordList.h"
#include "progress/StageData.h"

namespace Dusklore {

// The whole saved progress. A new record has no texts and no stage list.
class GameData {
  public:
    std::optional<std::string> name;              // the game's product name
    std::optional<std::string> developer;         // the maker's name
    std::optional<std::string> version;           // version of the game that created the tree
    std::optional<RecordList<StageData>> stages;  // in stored order, not sorted by level

    bool operator==(const GameData& other) const = default;
};

}  // namespace Dusklore
