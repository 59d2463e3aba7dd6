#include "platform/render/WorldPass.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/LitArea.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureLibrary.h"
#include "platform/render/RenderSources.h"
#include "platform/render/SdlVertices.h"
#include "platform/render/SoftwareGlows.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TargetCut.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPainter.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {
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
    const WorldShape box = WorldShape::Box(t.Position(), size, t.Rotation(), sprite.color);
    std::vector<Vector2> corners;
    for (Vector2 p : box.points) corners.push_back(camera.WorldToScreen(p));
    painter.FillPolygon(corners, sprite.color);
}

int LightBufferSize(int screenPixels, int divisor) {
    return std::max(1, (screenPixels + divisor - 1) / divisor);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void FillOpaque(SDL_Renderer* renderer, const SDL_Rect& rect, Color color) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(std::lround(color.r * 255)),
                           static_cast<Uint8>(std::lround(color.g * 255)),
                           static_cast<Uint8>(std::lround(color.b * 255)), 255);
    SDL_RenderFillRect(renderer, &rect);
}

// The full-screen way adds the lit geometry to the background the screen was cleared to.
void AddBackground(Painter& painter, const ScreenRect& area, Color background) {
    if (background.r <= 0 && background.g <= 0 && background.b <= 0) return;
    painter.SetBlend(Painter::Blend::Add);
    painter.FillRect(area, background);
}

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, const SDL_Rect* from,
          const SDL_Rect* to) {
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer, texture, from, to);
}

// Triangles of SDL's vertices added to the target, three corners a triangle.
void DrawAdded(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<SDL_Vertex>& v) {
    if (v.empty()) return;
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    else
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

int WorldPass::LightDivisor(int height) {
    int divisor = 1;
    while (divisor < 8 && height / (divisor * 2) >= kLightRows) divisor *= 2;
    return divisor;
}

WorldPass::~WorldPass() {
    if (light_) SDL_DestroyTexture(light_);
}

bool WorldPass::EnsureBuffers(SDL_Renderer* renderer, int width, int height) {
    if (light_ && width == width_ && height == height_) return true;
    if (light_) SDL_DestroyTexture(light_);
    // Lights are soft all over, so a coarse buffer smoothed when stretched looks the same and
    // costs a fraction of the fill.
    divisor_ = LightDivisor(height);
    light_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               LightBufferSize(width, divisor_), LightBufferSize(height, divisor_));
    if (light_) SDL_SetTextureScaleMode(light_, SDL_ScaleModeLinear);
    width_ = width;
    height_ = height;
    return light_ != nullptr;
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

    // Lit tiles cover every pixel of theirs and clear only the rest of the screen; the full-
    // screen way clears it once the light buffer is drawn.
    const bool buffers = EnsureBuffers(renderer, painter.Width(), painter.Height());
    if (!buffers) painter.Clear(camera.backgroundColor);
    if (buffers) DrawLitWorld(context, camera, sprites, lights);
    SDL_SetRenderTarget(renderer, nullptr);
    DrawGlows(context, camera, lights);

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

void WorldPass::DrawLitWorld(DrawContext& context, const Camera& camera,
                             const std::vector<SpriteRenderer*>& sprites,
                             const std::vector<LightPoint>& lights) {
    Painter& painter = context.painter;
    SDL_Renderer* renderer = painter.Renderer();
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();
    const int width = painter.Width();
    const int height = painter.Height();
    const auto screenHeight = static_cast<float>(height);
    const int divisor = divisor_;
    const auto scale = static_cast<float>(divisor);
    const int lightWidth = LightBufferSize(width, divisor);
    const int lightHeight = LightBufferSize(height, divisor);
    SDL_SetRenderTarget(renderer, light_);
    Painter lightPainter(renderer, lightWidth, lightHeight);
    lightPainter.Clear(fullyLit_ ? Color::White() : Color::Black());
    // Every light's disc in the light buffer, and the tiles it reaches on the screen: the
    // stretched buffer blurs a disc by up to one of its pixels, so tiles take that margin.
    const bool software = IsSoftware(renderer);
    LitArea lit(width, height, kTileSize);
    std::vector<SDL_Vertex> discs;
    // A disc for nearly every light is two triangles of SDL's vertices.
    if (!software) discs.reserve(lights.size() * 6);
    const Camera::ScreenMapping toLightScreen(camera);
    const float coverWidth = static_cast<float>(lightWidth) * scale;
    const float coverHeight = static_cast<float>(lightHeight) * scale;
    for (const LightPoint& light : lights) {
        if (light.lightRadius <= 0) continue;
        const float radius = light.lightRadius * pixelsPerUnit;
        const Vector2 at = toLightScreen(light.position);
        const float down = screenHeight - at.y;
        // A disc wholly beyond the light buffer, and a light pixel more, lights none of it.
        const float reach = radius + 2 * scale;
        if (at.x + reach < 0 || down + reach < 0 || at.x - reach > coverWidth ||
            down - reach > coverHeight)
            continue;
        lit.AddDisc(at.x, down, radius + 2 * scale);
        if (!software) {
            AppendSdlSprite({at.x / scale, static_cast<float>(lightHeight) - down / scale},
                            Vector2{2, 2} * (radius / scale), {1, 0}, ToSdlColor(light.color),
                            static_cast<float>(lightHeight), discs);
            continue;
        }
        const int diameter = std::max(1, static_cast<int>(std::lround(2 * radius / scale)));
        const Color c{math::Clamp01(light.color.r), math::Clamp01(light.color.g),
                      math::Clamp01(light.color.b), math::Clamp01(light.color.a)};
        const auto r = static_cast<Uint8>(std::lround(c.r * 255));
        const auto g = static_cast<Uint8>(std::lround(c.g * 255));
        const auto b = static_cast<Uint8>(std::lround(c.b * 255));
        const auto a = static_cast<Uint8>(std::lround(c.a * 255));
        const SDL_Rect to{static_cast<int>(std::lround(at.x / scale - diameter * 0.5f)),
                          static_cast<int>(std::lround(down / scale - diameter * 0.5f)), diameter,
                          diameter};
        if (!DrawsFullScreen() && diameter <= PictureLibrary::kSoftDiscSize) {
            tiles_.AddDisc(to.x, to.y, diameter, r, g, b, a);
            continue;
        }
        SDL_Texture* disc = context.pictures.SoftDisc(diameter);
        if (!disc) continue;
        SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(disc, r, g, b);
        SDL_SetTextureAlphaMod(disc, a);
        SDL_RenderCopy(renderer, disc, nullptr, &to);
    }
    if (painter.CutsToTarget())
        TargetCut::Cut(discs, static_cast<float>(lightWidth), static_cast<float>(lightHeight));
    DrawAdded(renderer, context.pictures.SoftDisc(), discs);

    const Camera::ScreenMapping toScreen(camera);
    const SDL_Rect lightCover{0, 0, lightWidth * divisor, lightHeight * divisor};
    if (DrawsFullScreen()) {
        // Nothing was drawn on the screen before the light buffer, so that a graphics driver
        // need not hand over a cleared screen before it draws the buffer, nor load it again
        // after. (A software OpenGL still finishes what the screen holds when the buffer is
        // first multiplied over it.)
        SDL_SetRenderTarget(renderer, nullptr);
        painter.Clear(camera.backgroundColor);
        // Where no light falls the product is black and adds nothing, so every pass keeps
        // to the lit tiles' bounds; a graphics driver then sets up only the tiles there.
        if (fullyLit_) lit.LightAll();
        const std::optional<LitArea::Rect> reach = lit.Bounds();
        if (!reach) return;
        const SDL_Rect clip{reach->x, reach->y, reach->width, reach->height};
        // The geometry goes straight onto the screen, inside the lit bounds, and is multiplied
        // there: a buffer of its own would cost a clear and a copy of the whole screen and a
        // wait for the driver to finish it before it can be read.
        Color background = camera.backgroundColor;
        background.a = 1;
        SDL_RenderSetClipRect(renderer, &clip);
        FillOpaque(renderer, clip, kFloorColor);
        walls_.Update(RenderSources::CollectGeometry());
        std::vector<SDL_Vertex> litWalls;
        walls_.AppendLit(toScreen, screenHeight, lit, litWalls);
        if (painter.CutsToTarget())
            TargetCut::Cut(litWalls, static_cast<float>(width), screenHeight);
        if (!litWalls.empty()) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, nullptr, litWalls.data(),
                               static_cast<int>(litWalls.size()), nullptr, 0);
        }
        painter.SetBlend(Painter::Blend::Alpha);
        for (const SpriteRenderer* s : sprites) {
            if (!s->geometry) continue;
            // A piece on no lit tile would be multiplied by no light: a graphics driver need
            // not be handed its triangles.
            const Piece piece = PieceOf(*s, camera, screenHeight);
            if (lit.Reaches(piece.x0, piece.y0, piece.x1, piece.y1))
                DrawSprite(context, camera, *s);
        }
        Copy(renderer, light_, SDL_BLENDMODE_MOD, nullptr, &lightCover);
        AddBackground(painter,
                      {static_cast<float>(clip.x), screenHeight - clip.y - clip.h,
                       static_cast<float>(clip.w), static_cast<float>(clip.h)},
                      background);
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        VertexBatch walls;
        walls_.Of(RenderSources::CollectGeometry(), walls);
        for (VertexBatch::Vertex& v : walls.Vertices()) v.position = toScreen(v.position);
        // Tiles of bare floor need no geometry drawn: the floor's colour times the light is
        // the light copied, tinted by it.
        const auto& corners = walls.Vertices();
        const auto& indices = walls.Indices();
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 a = corners[indices[i]].position;
            const Vector2 b = corners[indices[i + 1]].position;
            const Vector2 c = corners[indices[i + 2]].position;
            lit.MarkBusy(
                std::min({a.x, b.x, c.x}) - 1, screenHeight - std::max({a.y, b.y, c.y}) - 1,
                std::max({a.x, b.x, c.x}) + 1, screenHeight - std::min({a.y, b.y, c.y}) + 1);
        }
        std::vector<Piece> pieces;
        for (const SpriteRenderer* s : sprites) {
            if (!s->geometry) continue;
            pieces.push_back(PieceOf(*s, camera, screenHeight));
            lit.MarkBusy(pieces.back().x0, pieces.back().y0, pieces.back().x1, pieces.back().y1);
        }
        DrawLitTiles(context, camera, pieces, walls, lit);
    }
}

WorldPass::Piece WorldPass::PieceOf(const SpriteRenderer& sprite, const Camera& camera,
                                    float screenHeight) {
    // No turn of the sprite takes it further from its centre than its longer side.
    const Transform& t = sprite.GetTransform();
    const Vector2 scale = t.LossyScale();
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();
    const float reach =
        std::max(std::fabs(sprite.size.x * scale.x), std::fabs(sprite.size.y * scale.y)) *
            pixelsPerUnit +
        2;
    const Vector2 at = camera.WorldToScreen(t.Position());
    return {&sprite, at.x - reach, screenHeight - at.y - reach, at.x + reach,
            screenHeight - at.y + reach};
}

void WorldPass::DrawGlows(DrawContext& context, const Camera& camera,
                          const std::vector<LightPoint>& lights) {
    Painter& painter = context.painter;
    const float pixelsPerUnit = 1.0f / camera.UnitsPerPixel();

    const ScreenRect screen{0, 0, static_cast<float>(painter.Width()),
                            static_cast<float>(painter.Height())};
    VertexBatch streaks;
    std::vector<SDL_Vertex> glows;
    VertexBatch painted;
    // On a surface of its own the glows are added straight to its pixels.
    const bool direct = LitTileCompositor::CanDrawOn(screen_);
    std::vector<SoftwareGlows::Disc> discs;
    const Camera::ScreenMapping toScreen(camera);
    for (const LightPoint& light : lights) {
        const float size = light.size * pixelsPerUnit;
        if (size <= 0) continue;
        const Vector2 at = toScreen(light.position);
        const Vector2 motion = (toScreen(light.position + light.velocity) - at) * kStreakSeconds;
        const float length = std::min(motion.Magnitude(), size * kMaxStreak);
        const float reach = std::max(length, size);
        if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > screen.Right() ||
            at.y - reach > screen.Top())
            continue;
        if (light.glow && length <= size && direct) {
            discs.push_back({at, size, light.color});
            continue;
        }
        if (!light.glow) {
            painted.Sprite(at, {size, size}, {1, 0}, light.color);
            continue;
        }
        if (length <= size) {
            AppendSdlSprite(at, {size, size}, {1, 0}, ToSdlColor(light.color),
                            static_cast<float>(painter.Height()), glows);
            continue;
        }
        // A soft spindle: bright at the head, clear at its rim, long behind and short ahead.
        const Vector2 along = motion.Normalized();
        const Vector2 side{-along.y * size * 0.5f, along.x * size * 0.5f};
        Color clear = light.color;
        clear.a = 0;
        const Vector2 shoulder = at - along * (size * 0.5f);
        const int head = streaks.Next();
        streaks.Add(at, light.color);
        streaks.Add(at + along * (size * 0.5f), clear);
        streaks.Add(shoulder + side, clear);
        streaks.Add(at - along * length, clear);
        streaks.Add(shoulder - side, clear);
        for (int i = 1; i <= 4; ++i) streaks.Triangle(head, head + i, head + i % 4 + 1);
    }
    if (direct) {
        SDL_RenderFlush(painter.Renderer());
        if (SDL_MUSTLOCK(screen_) && SDL_LockSurface(screen_) != 0) return;
        SoftwareGlows added(screen_, context.pictures);
        added.AddTriangles(streaks);
        added.AddDiscs(discs);
        if (SDL_MUSTLOCK(screen_)) SDL_UnlockSurface(screen_);
    } else {
        painter.SetBlend(Painter::Blend::Add);
        painter.Draw(nullptr, streaks);
        if (painter.CutsToTarget()) TargetCut::Cut(glows, screen.width, screen.height);
        DrawAdded(painter.Renderer(), context.pictures.SoftDisc(), glows);
    }
    painter.SetBlend(Painter::Blend::Alpha);
    painter.Draw(context.pictures.SoftDisc(), painted);
}

void WorldPass::DrawLitTiles(DrawContext& context, const Camera& camera,
                             const std::vector<Piece>& pieces, const VertexBatch& walls,
                             const LitArea& lit) {
    const std::vector<LitArea::Rect> rects = lit.Rects();
    Painter& painter = context.painter;
    const auto screenHeight = static_cast<float>(painter.Height());
    std::vector<SDL_Vertex> vertices;
    ToSdlVertices(walls, screenHeight, vertices);
    LitTileCompositor::Frame frame;
    frame.renderer = painter.Renderer();
    frame.screen = screen_;
    frame.light = light_;
    frame.pictures = &context.pictures;
    frame.divisor = divisor_;
    frame.floor = kFloorColor;
    frame.background = camera.backgroundColor;
    frame.walls = &vertices;
    frame.wallIndices = &walls.Indices();
    frame.drawGeometry = [&](const std::vector<LitArea::Rect>& all) {
        SDL_Renderer* renderer = painter.Renderer();
        painter.SetBlend(Painter::Blend::Alpha);
        for (const Piece& p : pieces) {
            // Every tile a piece reaches is busy, so where all of them are lit it is drawn
            // once, unclipped; otherwise in each rect it reaches.
            if (lit.AllLit(p.x0, p.y0, p.x1, p.y1)) {
                DrawSprite(context, camera, *p.sprite);
                continue;
            }
            for (const LitArea::Rect& r : all) {
                if (!r.busy || p.x1 < static_cast<float>(r.x) || p.y1 < static_cast<float>(r.y) ||
                    p.x0 > static_cast<float>(r.x + r.width) ||
                    p.y0 > static_cast<float>(r.y + r.height))
                    continue;
                const SDL_Rect clip{r.x, r.y, r.width, r.height};
                SDL_RenderSetClipRect(renderer, &clip);
                DrawSprite(context, camera, *p.sprite);
            }
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    };
    const Color background = camera.backgroundColor;
    const auto fill = [&](const std::vector<LitArea::Rect>& area) {
        SDL_Renderer* renderer = painter.Renderer();
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer,
                               static_cast<Uint8>(std::lround(math::Clamp01(background.r) * 255)),
                               static_cast<Uint8>(std::lround(math::Clamp01(background.g) * 255)),
                               static_cast<Uint8>(std::lround(math::Clamp01(background.b) * 255)),
                               static_cast<Uint8>(std::lround(math::Clamp01(background.a) * 255)));
        for (const LitArea::Rect& r : area) {
            const SDL_Rect to{r.x, r.y, r.width, r.height};
            SDL_RenderFillRect(renderer, &to);
        }
    };
    fill(lit.DarkRects());
    if (!tiles_.Draw(frame, rects)) fill(rects);
}

}  // namespace platform
