/*
 * Gathers corners and the indices that join them into triangles. Indices count from the start of
 * the batch, so code that adds a shape reads Next() first and offsets its own corner numbers by
 * it, as Sprite and Append do.
 */
#include "platform/render/VertexBatch.h"

namespace platform {

void VertexBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexBatch::Add(Vector2 position, Color color, Vector2 uv) {
    vertices_.push_back({position, color, uv});
}

void VertexBatch::Triangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexBatch::Quad(int a, int b, int c, int d) {
    indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

// The y axis is `along` turned a quarter left; both axes are halved because the corners lie either
// side of the centre.
void VertexBatch::Sprite(Vector2 centre, Vector2 size, Vector2 along, Color color) {
    const Vector2 x = along * (size.x * 0.5f);
    const Vector2 y = Vector2{-along.y, along.x} * (size.y * 0.5f);
    const int base = Next();
    // Texture rows run top down while positions run up.
    Add(centre - x - y, color, {0, 1});
    Add(centre + x - y, color, {1, 1});
    Add(centre + x + y, color, {1, 0});
    Add(centre - x + y, color, {0, 0});
    Quad(base, base + 1, base + 2, base + 3);
}

// The old vertex count is also the shift for the copied indices: after 4 vertices, the other's 0,
// 1, 2 become 4, 5, 6.
void VertexBatch::Append(const VertexBatch& other, Vector2 by) {
    const int base = Next();
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    if (by != Vector2{}) {
        for (std::size_t i = static_cast<std::size_t>(base); i < vertices_.size(); ++i)
            vertices_[i].position = vertices_[i].position + by;
    }
    for (int i : other.indices_) indices_.push_back(base + i);
}

}  // namespace platform
