// Feeds arbitrary bytes to the picture library as a picture file, drawing into a software
// renderer. A picture either loads as a texture or is refused (no texture, one log line).
#include <SDL.h>

#include <cstdint>
#include <span>

#include "FuzzFolder.h"
#include "platform/core/Log.h"
#include "platform/render/PictureLibrary.h"
#include "platform/storage/AssetPaths.h"

namespace {

using fuzzkit::Require;

struct Target {
    fuzzkit::FuzzFolder folder{"png"};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

Target& Shared() {
    static Target target;
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetEchoToStderr(false);
    Target& t = Shared();
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    Require(t.surface != nullptr);
    t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    Require(t.renderer != nullptr);
    platform::AssetPaths::SetRoot(t.folder.Path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target& t = Shared();
    t.folder.Write("pictures/Fuzz.png", std::span<const std::uint8_t>(data, size));
    platform::Log::BeginCapture();
    platform::PictureLibrary pictures(t.renderer);
    SDL_Texture* texture = pictures.Get("Fuzz");
    const auto lines = platform::Log::EndCapture();
    if (texture == nullptr) {
        Require(lines.size() == 1);
        return 0;
    }
    Require(lines.empty());
    int w = 0;
    int h = 0;
    Require(SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && w > 0 && h > 0);
    const SDL_Rect to{0, 0, 64, 64};
    Require(SDL_RenderCopy(t.renderer, texture, nullptr, &to) == 0);
    return 0;
}
