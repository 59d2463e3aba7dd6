#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Pictures by name from assets/pictures/<name>.png as textures of one renderer, loaded on
// first use. A picture that cannot be loaded is reported once in the log and gives no
// texture, so the caller draws its plain shape instead.
class PictureLibrary {
  public:
    explicit PictureLibrary(SDL_Renderer* renderer) : renderer_(renderer) {}
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;
    ~PictureLibrary();

    SDL_Texture* Get(const std::string& name);
    // A white disc whose alpha falls smoothly from 1 at the centre to 0 at the rim: the
    // shape of a light and of a particle's glow.
    SDL_Texture* SoftDisc();

    static constexpr int kSoftDiscSize = 128;

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;
    SDL_Texture* softDisc_ = nullptr;
};

}  // namespace platform
