#pragma once

#include <cstdint>

namespace platform {

// A set of layers 0 to 31, bit n for layer n.
struct LayerMask {
    std::uint32_t value = 0;
    constexpr bool Contains(int layer) const { return (value >> (layer & 31)) & 1u; }
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace platform
