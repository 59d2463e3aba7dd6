#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "progress/GameData.h"

namespace Dusklore {

// Writes the save-file bytes of a progress tree straight from its records. The bytes are the
// ones the general object-graph writer makes of GameDataNrbf::ToNrbf's graph: the same record
// order, ids, class descriptions, shared empty badge array and null runs. Every save of the
// game goes through here, so it builds no graph and allocates next to nothing; the graph path
// stays as the reference it is checked against.
//
// Fails, writing nothing, when a text is not valid UTF-8, as the graph writer does.
class GameDataNrbfWriter {
  public:
    static platform::Result<std::vector<std::uint8_t>> Write(const GameData& data,
                                                             const std::string& library);
};

}  // namespace Dusklore
