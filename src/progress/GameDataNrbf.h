#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/serialization/NrbfValue.h"
#include "progress/GameData.h"

namespace Dusklore {

// The save-file form of the progress tree: the object graph that the platform's binary
// formatter makes of GameData, with classes GameData, StageData, Achievement and Achievement+KIND
// in one library, and lists as System.Collections.Generic.List`1 of the element class with
// _items (length = capacity, unused slots null), _size and _version.
class GameDataNrbf {
  public:
    // The library (assembly) name the records name as theirs.
    static std::string LibraryName(const std::string& product, const std::string& version);

    // Lists with capacity 0 share one empty item array per element class, as the platform's
    // lists share their static empty array. Texts are distinct strings.
    static platform::NrbfValue ToNrbf(const GameData& data, const std::string& library);
    // Accepts the classes from any library. Refuses, naming the place, a root that is not a
    // GameData, missing members, members of the wrong type, a list whose count exceeds its
    // item array or whose slots disagree with its count.
    static platform::Result<GameData> FromNrbf(const platform::NrbfValue& root);

    // The bytes NrbfWriter makes of ToNrbf's graph, written straight from the records
    // (GameDataNrbfWriter).
    static platform::Result<std::vector<std::uint8_t>> Write(const GameData& data,
                                                             const std::string& library);
    static platform::Result<GameData> Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Dusklore
