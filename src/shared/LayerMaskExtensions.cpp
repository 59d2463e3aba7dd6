#include "shared/LayerMaskExtensions.h"

namespace Dusklore {

bool LayerMaskExtensions::IsInLayerMask(std::int32_t layermask, int layer) {
    // Negative layers wrap into 0..31 as the shift of a 32-bit mask does.
    const unsigned shift = static_cast<unsigned>(((layer % 32) + 32) % 32);
    const std::uint32_t mask = static_cast<std::uint32_t>(layermask);
    return mask == (mask | (1u << shift));
}

}  // namespace Dusklore
