#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/VertexBatch.h"

namespace platform {

// A batch as SDL draws it: positions turned from pixels up from the bottom of a target
// `targetHeight` pixels high to SDL's rows down from its top, colours clamped to 0..255.
void ToSdlVertices(const VertexBatch& batch, float targetHeight, std::vector<SDL_Vertex>& out);
// The two triangles, six corners, of VertexBatch::Sprite appended as SDL draws them without
// indices, in a colour already made SDL's: the same corners as the batch's, without the
// batch's floats and indices in between.
void AppendSdlSprite(Vector2 centre, Vector2 size, Vector2 along, SDL_Color color,
                     float targetHeight, std::vector<SDL_Vertex>& out);
// A colour clamped to 0..255, as SDL draws it.
SDL_Color ToSdlColor(Color color);

}  // namespace platform
