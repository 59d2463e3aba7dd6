#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Result.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// Writes an object graph as one MS-NRBF stream, record for record as the platform's own
// BinaryFormatter does: ids handed out in its order (the root is 1, every lookup of an id uses
// up a number, value types take negative ids and are written inline), objects and arrays
// written after the record that first refers to them, in breadth-first order, the first object
// of each class with its member names and types and later ones referring back to it, a library
// record just before the first record that needs it, and nulls in arrays as runs.
//
// Fails, writing nothing, when the graph breaks its own declarations: a member count that
// differs from the class's, a primitive of the wrong type, a value type nested deeper than
// kMaxDepth.
class NrbfWriter {
  public:
    static constexpr std::size_t kMaxDepth = 64;

    static Result<std::vector<std::uint8_t>> Write(const NrbfValue& root);
};

}  // namespace platform
