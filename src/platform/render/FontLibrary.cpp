/*
 * Opens the font once per pixel size on demand and caches text textures and text widths under a
 * key of size and text. Each lookup marks its entry as used, and EndFrame drops the entries left
 * unmarked since its previous call and clears the mark on the rest. The library owns the textures
 * it hands out, so a caller should ask again each frame rather than keep one. Fonts stay open
 * until the destructor.
 */
#include "platform/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/AssetPaths.h"

namespace platform {

FontLibrary::FontLibrary(SDL_Renderer* renderer) : renderer_(renderer) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Write(std::string("cannot start the text library: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Textures belong to the renderer, so it must still exist when this runs.
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.image.texture);
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    // Fonts have to be closed before this, and it pairs only with a TTF_Init that succeeded.
    if (ready_) TTF_Quit();
}

TTF_Font* FontLibrary::Font(int pixelSize) {
    if (!ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    const std::string path = AssetPaths::Resolve("fonts/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !reportedMissing_) {
        reportedMissing_ = true;
        Log::Write("cannot open the font \"" + path + "\": " + TTF_GetError());
    }
    // A failed open is stored as null too, so the same size is not tried again from disk.
    fonts_[pixelSize] = font;
    return font;
}

FontLibrary::TextImage FontLibrary::Render(const std::string& text, int pixelSize) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The separator ends the size's digits: without it, size 1 with "23" and size 12 with "3"
    // would both give "123".
    const std::string key = std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.used = true;
        return it->second.image;
    }
    TTF_Font* font = Font(pixelSize);
    if (!font) return {};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    TextImage image{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Failures are not cached, so the next call tries again.
    if (!image.texture) return {};
    texts_[key] = {image, true};
    return image;
}

int FontLibrary::Width(const std::string& text, int pixelSize) {
    if (text.empty()) return 0;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const std::string key = std::to_string(pixelSize) + '\x1f' + text;
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.used = true;
        return it->second.width;
    }
    TTF_Font* font = Font(pixelSize);
    int w = 0;
    int h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    // A run that lays text out but seldom draws a frame must not keep every text it measured.
    if (widths_.size() >= kMaxMeasured) widths_.clear();
    widths_[key] = {w, true};
    return w;
}

int FontLibrary::LineHeight(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    // Without a font the clamped size stands in, so layout still gets a height above zero.
    return font ? TTF_FontLineSkip(font) : std::clamp(pixelSize, 1, kMaxPixelSize);
}

int FontLibrary::Ascent(int pixelSize) {
    TTF_Font* font = Font(pixelSize);
    return font ? TTF_FontAscent(font) : std::clamp(pixelSize, 1, kMaxPixelSize);
}

void FontLibrary::EndFrame() {
    for (auto it = widths_.begin(); it != widths_.end();) {
        if (!it->second.used) {
            it = widths_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.image.texture);
            it = texts_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace platform
