/*
 * Converts vertices, sprites and colours into SDL's structures, turning y over and making float
 * channels into bytes. Whole batches replace the output list, while single sprites are appended to
 * it.
 */
#include "platform/render/SdlVertices.h"

namespace platform {
namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(math::ChannelByte(v));
}
}  // namespace

void ToSdlVertices(const VertexBatch& batch, float targetHeight, std::vector<SDL_Vertex>& out) {
    const auto& in = batch.Vertices();
    // Vertices keep their places, so the batch's indices still fit the output. Anything `out` held
    // before is overwritten.
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const VertexBatch::Vertex& v = in[i];
        // In a target 100 pixels high, y = 30 becomes 70.
        out[i].position = {v.position.x, targetHeight - v.position.y};
        out[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                        Channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
}

void AppendSdlSprite(Vector2 centre, Vector2 size, Vector2 along, SDL_Color color,
                     float targetHeight, std::vector<SDL_Vertex>& out) {
    const Vector2 x = along * (size.x * 0.5f);
    // `along` turned a quarter left gives the sprite's upward axis. Both axes are half extents, so
    // `along` should have length 1 or the sprite is scaled by it.
    const Vector2 y = Vector2{-along.y, along.x} * (size.y * 0.5f);
    const auto at = [&](Vector2 p, float u, float v) {
        return SDL_Vertex{{p.x, targetHeight - p.y}, color, {u, v}};
    };
    // Texture rows run down, so the lower corners take v = 1. With centre (10, 10), size (4, 2),
    // along (1, 0) and height 20, this corner is (8, 9), or (8, 11) for SDL.
    const SDL_Vertex a = at(centre - x - y, 0, 1);
    const SDL_Vertex b = at(centre + x - y, 1, 1);
    const SDL_Vertex c = at(centre + x + y, 1, 0);
    const SDL_Vertex d = at(centre - x + y, 0, 0);
    out.insert(out.end(), {a, b, c, a, c, d});
}

SDL_Color ToSdlColor(Color color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

}  // namespace platform
