/*
 * Hands a ClassBuilder the sprite's public fields and its on/off switch, each under the name it
 * has in the class.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/DrawRanges.h"

namespace platform {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& d) {
    d.Field("sprite", &SpriteRenderer::sprite);
    d.Field("shape", &SpriteRenderer::shape);
    d.Field("color", &SpriteRenderer::color);
    d.Field("size", &SpriteRenderer::size, DrawRanges::WorldSize());
    d.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    d.Field("geometry", &SpriteRenderer::geometry);
    // Inherited through Component, so the member pointer has the type of the base class that
    // declares it, not of SpriteRenderer.
    d.Operation("SetEnabled", &SpriteRenderer::SetEnabled);
}

}  // namespace platform
