/*
 * Turns shapes given in pixels from the bottom-left into SDL triangles and draws them with the
 * current blend. Shapes of one colour and turned textures meet in Geometry, which flips y and
 * either fills the screen's pixels directly or hands the triangles to Submit, where they may be
 * cut to the target. Batches go to Submit with their own vertex colours, and unturned textures are
 * copied without triangles. The chosen blend lasts until the next SetBlend and is passed on to SDL
 * again before a draw that goes through the renderer.
 */
#include "platform/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SdlVertices.h"
#include "platform/render/SoftwareTriangles.h"
#include "platform/render/TargetCut.h"
#include "platform/render/Triangulate.h"

namespace platform {
namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(math::ChannelByte(v));
}

// Alpha leaves the switch and shares the final return, so a value outside the enum blends by alpha
// too.
SDL_BlendMode ToSdl(Painter::Blend blend) {
    switch (blend) {
        case Painter::Blend::Add:
            return SDL_BLENDMODE_ADD;
        case Painter::Blend::Multiply:
            return SDL_BLENDMODE_MOD;
        case Painter::Blend::Replace:
            return SDL_BLENDMODE_NONE;
        case Painter::Blend::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

// SDL clears the whole target, whatever the clip. Only the renderer's blend mode changes here, not
// blend_, so later shapes still use the blend chosen for them.
void Painter::Clear(Color color) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderClear(renderer_);
}

void Painter::Geometry(SDL_Texture* texture, const std::vector<Vector2>& points,
                       const std::vector<Vector2>& uv, const std::vector<int>& indices,
                       Color color) {
    if (indices.empty()) return;
    const SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // SDL's y runs down from the top: in a target 100 high, a point at y = 30 goes to 70.
        vertices[i].position = {points[i].x, static_cast<float>(height_) - points[i].y};
        vertices[i].color = c;
        // Untextured shapes pass no uv at all, and points beyond the end of uv get a zero
        // coordinate.
        vertices[i].tex_coord = i < uv.size() ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
    }
    // An opaque colour blended over anything is that colour, and a software renderer fills
    // it replacing without a scratch surface for every triangle. Its rectangle fills differ
    // only inside a clip that reaches past the target, so that keeps the blend.
    const bool plain =
        !texture && (blend_ == Blend::Alpha || blend_ == Blend::Replace) && ClipWithinTarget();
    // A null render target means the screen. With a texture as the target, writing to screen_
    // would put the shape in the wrong picture.
    if (plain && screen_ && !SDL_GetRenderTarget(renderer_)) {
        // The very fill or blend, straight on the screen's pixels (when it can be).
        SDL_Rect clip{0, 0, width_, height_};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        // Replace writes the colour whatever its alpha, so it counts as opaque even when half
        // transparent. A false result from either call falls through to the renderer below.
        const bool opaque = c.a == 255 || blend_ == Blend::Replace;
        if (opaque ? SoftwareTriangles::FillOn(renderer_, screen_, clip, vertices, indices)
                   : SoftwareTriangles::Blend(renderer_, screen_, clip, vertices, indices))
            return;
    }
    if (plain && c.a == 255) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    } else {
        SetBlendOf(texture);
    }
    Submit(texture, vertices, indices);
}

// Indexed drawing is kept when no cut is needed. Otherwise the indices are spread out into three
// vertices for each triangle, since the cut changes the list of corners and the old indices would
// no longer fit; that list is then drawn without indices.
void Painter::Submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                     const std::vector<int>& indices) {
    const auto width = static_cast<float>(width_);
    const auto height = static_cast<float>(height_);
    const bool inside =
        !cuts_ || std::all_of(vertices.begin(), vertices.end(), [&](const SDL_Vertex& v) {
            return TargetCut::Inside(v, width, height);
        });
    if (inside) {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    std::vector<SDL_Vertex> triangles;
    triangles.reserve(indices.size());
    for (int i : indices) triangles.push_back(vertices[static_cast<std::size_t>(i)]);
    TargetCut::Cut(triangles, width, height);
    // Nothing may be left after the cut, when the shape lies wholly outside the target.
    if (triangles.empty()) return;
    SDL_RenderGeometry(renderer_, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
}

// Edges that coincide with the target's count as within it, and so does having no clip.
bool Painter::ClipWithinTarget() const {
    if (!SDL_RenderIsClipEnabled(renderer_)) return true;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    return clip.x >= 0 && clip.y >= 0 && clip.x + clip.w <= width_ && clip.y + clip.h <= height_;
}

// SDL takes the blend mode of textured triangles from the texture and of plain ones from the
// renderer. A texture keeps its mode between draws, so it is set again before use.
void Painter::SetBlendOf(SDL_Texture* texture) {
    if (texture)
        SDL_SetTextureBlendMode(texture, ToSdl(blend_));
    else
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend_));
}

// Colours may differ from vertex to vertex here, so the shortcuts Geometry takes for a single
// colour do not apply.
void Painter::Draw(SDL_Texture* texture, const VertexBatch& batch) {
    if (batch.Empty()) return;
    std::vector<SDL_Vertex> vertices;
    ToSdlVertices(batch, static_cast<float>(height_), vertices);
    SetBlendOf(texture);
    Submit(texture, vertices, batch.Indices());
}

// The triples are flattened as they are; their numbers must be valid positions in points.
void Painter::FillTriangles(const std::vector<Vector2>& points,
                            const std::vector<std::array<int, 3>>& triangles, Color color) {
    std::vector<int> indices;
    indices.reserve(triangles.size() * 3);
    for (const auto& t : triangles) indices.insert(indices.end(), t.begin(), t.end());
    Geometry(nullptr, points, {}, indices, color);
}

void Painter::FillPolygon(const std::vector<Vector2>& points, Color color) {
    FillTriangles(points, Triangulate(points), color);
}

// A chord of n segments strays from the circle by radius * (1 - cos(pi / n)); solving for a
// quarter pixel gives n. At radius 50 that is pi / acos(0.995), about 31.4, so 32 segments. The
// inner limits keep acos within its range for tiny circles, which get the minimum of 8.
void Painter::FillCircle(Vector2 centre, float radius, Color color) {
    if (radius <= 0) return;
    // Enough segments that the edge never strays more than about a quarter pixel.
    const int segments = std::clamp(
        static_cast<int>(
            std::ceil(math::kPi / std::acos(std::max(0.0f, 1 - 0.25f / std::max(radius, 0.5f))))),
        8, 256);
    std::vector<Vector2> points{centre};
    std::vector<int> indices;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * math::kPi * i / segments;
        points.push_back(centre + Vector2{std::cos(a), std::sin(a)} * radius);
        // Point 0 is the centre and the rim starts at 1. The remainder closes the fan: with 8
        // segments the last triangle is 0, 8, 1.
        indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    Geometry(nullptr, points, {}, indices, color);
}

void Painter::FillRect(const ScreenRect& r, Color color) {
    Geometry(nullptr, {{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}}, {},
             {0, 1, 2, 0, 2, 3}, color);
}

void Painter::StrokeLine(const std::vector<Vector2>& points, float width, Color color) {
    std::vector<Vector2> quad;
    std::vector<int> indices;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. Fewer than two
    // points give no indices, and Geometry then draws nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 along = (points[i + 1] - points[i]).Normalized();
        // Repeated points have no direction to build a side from.
        if (along == Vector2{}) continue;
        const Vector2 side = Vector2{-along.y, along.x} * (width * 0.5f);
        // Each segment runs on by half the width so that corners close.
        const Vector2 a = points[i] - along * (width * 0.5f);
        // For width 4 from (0, 0) to (10, 0), the quad spans x from -2 to 12 and y from -2 to 2.
        const Vector2 b = points[i + 1] + along * (width * 0.5f);
        const int base = static_cast<int>(quad.size());
        quad.insert(quad.end(), {a - side, b - side, b + side, a + side});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    Geometry(nullptr, quad, {}, indices, color);
}

void Painter::DrawTexture(SDL_Texture* texture, Vector2 centre, Vector2 size, float degrees,
                          Color color) {
    if (!texture) return;
    if (degrees == 0) {
        // A plain copy: the same picture, and in software a blit instead of triangles.
        SDL_SetTextureBlendMode(texture, ToSdl(blend_));
        // These tints stay on the texture, so they are set for each copy. The turned path needs
        // none: SDL's geometry takes its tint from the vertices.
        SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
        SDL_SetTextureAlphaMod(texture, Channel(color.a));
        // The top edge is wanted, counted from above: height 100, centre 30 and size 20 give 60.
        const SDL_FRect to{centre.x - size.x * 0.5f,
                           static_cast<float>(height_) - centre.y - size.y * 0.5f, size.x, size.y};
        SDL_RenderCopyF(renderer_, texture, nullptr, &to);
        return;
    }
    const Vector2 half = size * 0.5f;
    std::vector<Vector2> corners = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Corners are turned about the origin first and moved to the centre after, so the picture
    // spins in place.
    for (Vector2& c : corners) c = centre + Vector2::Rotate(c, degrees);
    // Texture rows run top down while screen y runs up.
    Geometry(texture, corners, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 0, 2, 3}, color);
}

void Painter::DrawTexture(SDL_Texture* texture, const ScreenRect& rect, Color color) {
    DrawTexture(texture, rect.Centre(), {rect.width, rect.height}, 0, color);
}

}  // namespace platform
