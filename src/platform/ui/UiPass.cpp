/*
 * Draws a scene's interface back to front by walking the canvases that UiModule lists and the
 * graphics below each. Later graphics paint over earlier ones, so the order of both loops decides
 * what covers what. Rectangles come from UiLayout, while the canvas's scale factor is handed on
 * only to texts.
 */
#include "platform/ui/UiPass.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Painter.h"
#include "platform/render/PictureLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextPainter.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiModule.h"

namespace platform {
namespace {
void DrawImage(DrawContext& context, const Image& image) {
    const Color color = image.DrawColor();
    if (color.a <= 0) return;
    ScreenRect rect = UiLayout::RectOf(image.Object());
    if (rect.width <= 0 || rect.height <= 0) return;
    Painter& painter = context.painter;
    painter.SetBlend(Painter::Blend::Alpha);
    SDL_Texture* texture = image.sprite.empty() ? nullptr : context.pictures.Get(image.sprite);
    // An image with no sprite, or whose picture gives no texture, becomes a plain rectangle in its
    // colour.
    if (!texture) {
        painter.FillRect(rect, color);
        return;
    }
    int w = 0;
    int h = 0;
    if (image.preserveAspect && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w > 0 &&
        h > 0) {
        // The smaller ratio makes the whole picture fit: a 50x50 picture in a 200x100 rectangle
        // gets min(4, 2) = 2, so it is drawn 100x100, centred with 50 pixels free on either side.
        const float scale =
            std::min(rect.width / static_cast<float>(w), rect.height / static_cast<float>(h));
        const Vector2 centre = rect.Centre();
        rect = {centre.x - w * scale * 0.5f, centre.y - h * scale * 0.5f, w * scale, h * scale};
    }
    painter.DrawTexture(texture, rect, color);
}
}  // namespace

void UiPass::Draw(DrawContext& context, const Scene& scene) {
    for (Canvas* canvas : UiModule::CanvasesInDrawOrder(scene)) {
        const float scale = canvas->ScaleFactor();
        for (Graphic* g : canvas->Object().GetComponentsInChildren<Graphic>()) {
            if (!g->Enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(g))
                DrawImage(context, *image);
            else if (auto* text = dynamic_cast<Text*>(g)) {
                TextPainter::Draw(context, *text, UiLayout::RectOf(text->Object()), scale);
            }
        }
    }
}

}  // namespace platform
