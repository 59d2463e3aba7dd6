#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/VertexBatch.h"

namespace platform {

// A batch as SDL draws it: positions turned from pixels up from the bottom of a target
// `targetHeight` pixels high to SDL's rows down from its top, colours clamped to 0..255.
void ToSdlVertices(const VertexBatch& batch, float targetHeight, std::vector<SDL_Vertex>& out);

}  // namespace platform
