/*
 * Supplies textures by name from packaged PNG files, and soft white discs and streaks computed
 * pixel by pixel. A texture is made at the first request and kept, so later requests return the
 * same one. The library owns them and destroys them at its end, so callers must not, and the
 * renderer has to outlive it. The disc's falloff is one function shared by the textures and the
 * plain alpha tables, which keeps the two in agreement.
 */
#include "platform/render/PictureLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/storage/AssetPaths.h"

namespace platform {

// Entries can be null, because a failed load or creation leaves its slot in the map.
PictureLibrary::~PictureLibrary() {
    for (auto& [name, texture] : pictures_) {
        if (texture) SDL_DestroyTexture(texture);
    }
    if (softDisc_) SDL_DestroyTexture(softDisc_);
    if (softStreak_) SDL_DestroyTexture(softStreak_);
    for (auto& [size, texture] : sizedDiscs_) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* PictureLibrary::Get(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Names are plain file names; a path could reach outside the packaged pictures.
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
        Log::Write("bad picture name \"" + name + "\"");
    } else {
        const std::string path = AssetPaths::Resolve("pictures/" + name + ".png");
        // Decoded as a PNG whatever its first bytes claim: a picture file never reaches the
        // decoders of the other formats SDL_image knows.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        SDL_Surface* surface = file ? IMG_LoadPNG_RW(file) : nullptr;
        if (file) SDL_RWclose(file);
        if (surface) {
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) Log::Write("cannot load the picture \"" + path + "\": " + IMG_GetError());
    }
    // Failures are stored as null too, so a missing or refused picture is logged once and not
    // looked for on disk again.
    pictures_[name] = texture;
    return texture;
}

SDL_Texture* PictureLibrary::SoftDisc() {
    if (!softDisc_) softDisc_ = MakeSoftDisc(kSoftDiscSize);
    return softDisc_;
}

SDL_Texture* PictureLibrary::SoftDisc(int diameter) {
    diameter = std::clamp(diameter, 1, kSoftDiscSize);
    // A reference into the map, so the new texture lands in its slot directly. If creation fails
    // the slot stays null and the next request tries again, unlike a named picture.
    SDL_Texture*& texture = sizedDiscs_[diameter];
    if (!texture) texture = MakeSoftDisc(diameter);
    return texture;
}

// Distance is measured from the pixel's centre, so the disc is symmetrical at even and odd sizes.
// At size 2 each pixel is 0.707 of the radius out: t = 0.293, a = 0.207 and the alpha is 53. At
// size 1 the only pixel is the centre, with 255.
std::uint8_t PictureLibrary::SoftDiscAlpha(int size, int x, int y) {
    const float half = static_cast<float>(size) * 0.5f;
    const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
    // Smoothstep falloff: bright core, no visible rim.
    const float t = math::Clamp01(1 - d);
    const float a = t * t * (3 - 2 * t);
    return static_cast<std::uint8_t>(std::lround(a * 255));
}

const std::vector<std::uint8_t>& PictureLibrary::SoftDiscAlphas(int diameter) {
    diameter = std::clamp(diameter, 1, kSoftDiscSize);
    // The diameter is the index itself, hence one slot more. Growing the table can move its
    // entries, so a reference returned earlier may not outlast a call with a larger diameter.
    if (discAlphas_.size() <= static_cast<std::size_t>(diameter)) discAlphas_.resize(diameter + 1);
    std::vector<std::uint8_t>& alpha = discAlphas_[diameter];
    // Empty means not computed yet: a finished table holds at least one value.
    if (alpha.empty()) {
        alpha.resize(static_cast<std::size_t>(diameter) * diameter);
        for (int y = 0; y < diameter; ++y) {
            for (int x = 0; x < diameter; ++x)
                alpha[y * diameter + x] = SoftDiscAlpha(diameter, x, y);
        }
    }
    return alpha;
}

SDL_Texture* PictureLibrary::MakeSoftDisc(int size) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows may be padded, so the step down is the pitch in 4-byte pixels, not the size.
            // White lets a tint set the colour while alpha carries the shape.
            pixels[y * (surface->pitch / 4) + x] =
                SDL_MapRGBA(surface->format, 255, 255, 255, SoftDiscAlpha(size, x, y));
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace platform

namespace platform {

SDL_Texture* PictureLibrary::SoftStreak() {
    if (softStreak_) return softStreak_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSoftStreakLength, kSoftStreakWidth,
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const auto smooth = [](float t) {
        t = math::Clamp01(t);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < kSoftStreakWidth; ++y) {
        // Distance from the middle line, 0 there and nearing 1 at the outer rows: with a width of
        // 4 the rows give 0.75, 0.25, 0.25 and 0.75.
        const float across = std::fabs((y + 0.5f) / kSoftStreakWidth * 2 - 1);
        for (int x = 0; x < kSoftStreakLength; ++x) {
            // Runs from tail to head along the row; both fades reach 1 at kSoftStreakHead, so they
            // meet without a step.
            const float t = (x + 0.5f) / kSoftStreakLength;
            // A long fade back to the tail, a short one past the head.
            const float along = t < kSoftStreakHead ? smooth(t / kSoftStreakHead)
                                                    : smooth((1 - t) / (1 - kSoftStreakHead));
            const float a = smooth(1 - across) * along;
            pixels[y * (surface->pitch / 4) + x] = SDL_MapRGBA(
                surface->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
        }
    }
    // A failure leaves softStreak_ null, so the next call builds the streak anew.
    softStreak_ = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    return softStreak_;
}

}  // namespace platform
