#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

// Triangles of one texture (or none) and one blend, gathered to be drawn in a single call.
// Positions are in whatever space the caller fills them in (world units or pixels from the
// bottom-left); texture coordinates run 0..1 from the texture's top-left corner.
class VertexBatch {
  public:
    struct Vertex {
        Vector2 position;
        Color color;
        Vector2 uv;
    };

    void Clear();
    bool Empty() const { return indices_.empty(); }
    // Index of the next vertex added.
    int Next() const { return static_cast<int>(vertices_.size()); }
    void Add(Vector2 position, Color color, Vector2 uv = {});
    void Triangle(int a, int b, int c);
    // A quad a-b-c-d in order round its rim, as two triangles.
    void Quad(int a, int b, int c, int d);
    // A textured rectangle of `size` around `centre`, its texture's x axis along `along`
    // (a unit vector), the whole texture on it.
    void Sprite(Vector2 centre, Vector2 size, Vector2 along, Color color);
    // Appends `other`'s triangles, their corners moved by `by`.
    void Append(const VertexBatch& other, Vector2 by = {});

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    std::vector<Vertex>& Vertices() { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
