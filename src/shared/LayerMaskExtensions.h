#pragma once

#include <cstdint>

namespace Dusklore {

class LayerMaskExtensions {
  public:
    // True when bit `layer` (taken mod 32) of the mask is set.
    static bool IsInLayerMask(std::int32_t layermask, int layer);
};

}  // namespace Dusklore
