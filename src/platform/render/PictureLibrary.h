#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
    // The same disc made at `diameter` pixels (1 to kSoftDiscSize), to be copied unscaled:
    // the cheap way to add many discs up in software.
    SDL_Texture* SoftDisc(int diameter);
    // A white streak along the texture's x axis: soft across, brightest near its head at the
    // right-hand end and fading out towards its tail at the left.
    SDL_Texture* SoftStreak();

    static constexpr int kSoftDiscSize = 128;
    // The alpha of pixel (x, y), from the top-left, of the soft disc `size` pixels across.
    static std::uint8_t SoftDiscAlpha(int size, int x, int y);
    // Every alpha of the soft disc `diameter` pixels across (1 to kSoftDiscSize), row by row
    // from the top-left, made once: for adding discs straight onto pixels.
    const std::vector<std::uint8_t>& SoftDiscAlphas(int diameter);
    static constexpr int kSoftStreakLength = 64;
    static constexpr int kSoftStreakWidth = 16;
    // Where along the streak (0 tail, 1 head) it is brightest.
    static constexpr float kSoftStreakHead = 0.82f;

  private:
    SDL_Texture* MakeSoftDisc(int size);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> pictures_;
    SDL_Texture* softDisc_ = nullptr;
    SDL_Texture* softStreak_ = nullptr;
    std::unordered_map<int, SDL_Texture*> sizedDiscs_;
    std::vector<std::vector<std::uint8_t>> discAlphas_;
};

}  // namespace platform
