#include "platform/render/WorldPass.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/RenderSources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPainter.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {
std::vector<Vector2> ToScreen(const Camera& camera, const std::vector<Vector2>& world) {
    std::vector<Vector2> out;
    out.reserve(world.size());
    for (Vector2 p : world) out.push_back(camera.WorldToScreen(p));
    return out;
}

void DrawShape(Painter& painter, const Camera& camera, const WorldShape& shape) {
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();
    switch (shape.kind) {
        case WorldShape::Kind::Polygon:
            painter.FillPolygon(ToScreen(camera, shape.points), shape.color);
            break;
        case WorldShape::Kind::Circle:
            painter.FillCircle(camera.WorldToScreen(shape.centre), shape.radius * pixelsPerUnit,
                               shape.color);
            break;
        case WorldShape::Kind::Chain:
            painter.StrokeLine(ToScreen(camera, shape.points), shape.width * pixelsPerUnit,
                               shape.color);
            break;
    }
}

// A solid wall reads as a shape by its outline: its face is dimmer than its rim, the way an
// echo finds the edge of a wall before its face.
constexpr Color kFaceShade{0.5f, 0.5f, 0.5f, 1};
constexpr float kRimWidth = 0.035f;

void DrawSolid(Painter& painter, const Camera& camera, const WorldShape& shape) {
    if (shape.kind != WorldShape::Kind::Polygon) {
        DrawShape(painter, camera, shape);
        return;
    }
    std::vector<Vector2> outline = ToScreen(camera, shape.points);
    painter.FillPolygon(outline, shape.color * kFaceShade);
    if (outline.empty()) return;
    outline.push_back(outline.front());
    painter.StrokeLine(outline, kRimWidth / camera.UnitsPerPixel(), shape.color);
}

void DrawSprite(DrawContext& context, const Camera& camera, const SpriteRenderer& sprite) {
    const Transform& t = sprite.GetTransform();
    const Vector2 scale = t.LossyScale();
    const Vector2 size{sprite.size.x * scale.x, sprite.size.y * scale.y};
    const float degrees = t.Rotation() - camera.GetTransform().Rotation();
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();
    Painter& painter = context.painter;
    if (!sprite.sprite.empty()) {
        if (SDL_Texture* texture = context.pictures.Get(sprite.sprite)) {
            painter.DrawTexture(texture, camera.WorldToScreen(t.Position()), size * pixelsPerUnit,
                                degrees, sprite.color);
            return;
        }
    }
    if (sprite.shape == SpriteRenderer::Shape::Circle) {
        painter.FillCircle(camera.WorldToScreen(t.Position()),
                           std::max(size.x, size.y) * 0.5f * pixelsPerUnit, sprite.color);
        return;
    }
    DrawShape(painter, camera, WorldShape::Box(t.Position(), size, t.Rotation(), sprite.color));
}

int LightBufferSize(int screenPixels) {
    return std::max(
        1, (screenPixels + WorldPass::kLightBufferDivisor - 1) / WorldPass::kLightBufferDivisor);
}

void CopyWhole(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
}
}  // namespace

WorldPass::~WorldPass() {
    if (geometry_) SDL_DestroyTexture(geometry_);
    if (light_) SDL_DestroyTexture(light_);
}

bool WorldPass::EnsureBuffers(SDL_Renderer* renderer, int width, int height) {
    if (geometry_ && light_ && width == width_ && height == height_) return true;
    if (geometry_) SDL_DestroyTexture(geometry_);
    if (light_) SDL_DestroyTexture(light_);
    geometry_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    // Lights are soft all over, so a coarse buffer smoothed when stretched looks the same and
    // costs a fraction of the fill.
    light_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               LightBufferSize(width), LightBufferSize(height));
    if (light_) SDL_SetTextureScaleMode(light_, SDL_ScaleModeLinear);
    width_ = width;
    height_ = height;
    return geometry_ && light_;
}

void WorldPass::Draw(DrawContext& context, const Scene& scene, const Camera& camera) {
    Painter& painter = context.painter;
    SDL_Renderer* renderer = painter.Renderer();
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();

    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : scene.FindComponents<SpriteRenderer>()) {
        if (s->Enabled()) sprites.push_back(s);
    }
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    const std::vector<LightPoint> lights = RenderSources::CollectLights();

    if (EnsureBuffers(renderer, painter.Width(), painter.Height())) {
        SDL_SetRenderTarget(renderer, geometry_);
        painter.Clear(Color::Black());
        painter.SetBlend(Painter::Blend::Alpha);
        for (const WorldShape& shape : RenderSources::CollectGeometry())
            DrawSolid(painter, camera, shape);
        for (const SpriteRenderer* s : sprites) {
            if (s->geometry) DrawSprite(context, camera, *s);
        }

        SDL_SetRenderTarget(renderer, light_);
        const float scaleX =
            static_cast<float>(LightBufferSize(width_)) / static_cast<float>(width_);
        const float scaleY =
            static_cast<float>(LightBufferSize(height_)) / static_cast<float>(height_);
        Painter lightPainter(renderer, LightBufferSize(width_), LightBufferSize(height_));
        lightPainter.Clear(Color::Black());
        lightPainter.SetBlend(Painter::Blend::Add);
        SDL_Texture* disc = context.pictures.SoftDisc();
        for (const LightPoint& light : lights) {
            if (light.lightRadius <= 0) continue;
            const float diameter = 2 * light.lightRadius * pixelsPerUnit;
            const Vector2 at = camera.WorldToScreen(light.position);
            lightPainter.DrawTexture(disc, {at.x * scaleX, at.y * scaleY},
                                     {diameter * scaleX, diameter * scaleY}, 0, light.color);
        }

        SDL_SetRenderTarget(renderer, geometry_);
        CopyWhole(renderer, light_, SDL_BLENDMODE_MOD);
        SDL_SetRenderTarget(renderer, nullptr);
        CopyWhole(renderer, geometry_, SDL_BLENDMODE_ADD);
    }

    SDL_Texture* disc = context.pictures.SoftDisc();
    for (const LightPoint& light : lights) {
        painter.SetBlend(light.glow ? Painter::Blend::Add : Painter::Blend::Alpha);
        const float diameter = light.size * pixelsPerUnit;
        painter.DrawTexture(disc, camera.WorldToScreen(light.position), {diameter, diameter}, 0,
                            light.color);
    }

    painter.SetBlend(Painter::Blend::Alpha);
    for (const SpriteRenderer* s : sprites) {
        if (!s->geometry) DrawSprite(context, camera, *s);
    }

    for (const Text* label : scene.FindComponents<Text>()) {
        if (!label->Enabled() || UiLayout::CanvasOf(label->Object())) continue;
        const Vector2 at = camera.WorldToScreen(label->GetTransform().Position());
        TextPainter::Draw(context, *label, {at.x, at.y, 0, 0}, pixelsPerUnit);
    }
}

}  // namespace platform
