#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Splits a simple polygon (no self-crossings, either winding) into triangles by ear clipping.
// Returns index triples into `polygon`; fewer than three points, or a degenerate polygon,
// give no triangles.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vector2>& polygon);

}  // namespace platform
