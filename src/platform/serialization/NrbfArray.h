#pragma once

#include <vector>

#include "platform/serialization/NrbfTypes.h"
#include "platform/serialization/NrbfValue.h"

namespace platform {

// A single-dimension, zero-based array: its declared element type and every slot, unused slots
// as null. The element type decides the record: primitives, strings and objects have their own
// compact array records, every other type is written as a general binary array.
class NrbfArray {
  public:
    NrbfArray(NrbfMemberType elementType, std::vector<NrbfValue> items);

    const NrbfMemberType& ElementType() const { return elementType_; }
    const std::vector<NrbfValue>& Items() const { return items_; }

  private:
    NrbfMemberType elementType_;
    std::vector<NrbfValue> items_;
};

}  // namespace platform
