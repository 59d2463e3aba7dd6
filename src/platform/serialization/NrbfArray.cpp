/*
 * Takes over the element type and slots by move, without checking them against each other.
 */
#include "platform/serialization/NrbfArray.h"

#include <utility>

namespace platform {

NrbfArray::NrbfArray(NrbfMemberType elementType, std::vector<NrbfValue> items)
    : elementType_(std::move(elementType)), items_(std::move(items)) {}

}  // namespace platform
