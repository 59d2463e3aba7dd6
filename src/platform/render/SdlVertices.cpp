#include "platform/render/SdlVertices.h"

#include <cmath>

namespace platform {
namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f));
}
}  // namespace

void ToSdlVertices(const VertexBatch& batch, float targetHeight, std::vector<SDL_Vertex>& out) {
    const auto& in = batch.Vertices();
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const VertexBatch::Vertex& v = in[i];
        out[i].position = {v.position.x, targetHeight - v.position.y};
        out[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b),
                        Channel(v.color.a)};
        out[i].tex_coord = {v.uv.x, v.uv.y};
    }
}

}  // namespace platform
