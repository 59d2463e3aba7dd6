#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

// The game's font (assets/fonts/DejaVuSans.ttf) at any pixel size, and text drawn with it as
// white textures to be tinted when drawn. Text textures are kept while they are drawn every
// frame and freed once a frame passes without them.
class FontLibrary {
  public:
    explicit FontLibrary(SDL_Renderer* renderer);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    struct TextImage {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // Pixel sizes are clamped to 1..kMaxPixelSize. An empty text, or no font, gives no texture.
    TextImage Render(const std::string& text, int pixelSize);
    int Width(const std::string& text, int pixelSize);
    // Distance between baselines, and from the top of a line to its baseline, in pixels.
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);
    // Frees the text textures not drawn, and forgets the widths not asked for, since the last
    // call.
    void EndFrame();

    static constexpr int kMaxPixelSize = 512;
    static constexpr std::size_t kMaxMeasured = 4096;

  private:
    TTF_Font* Font(int pixelSize);

    struct Cached {
        TextImage image;
        bool used = false;
    };
    // Measuring a text shapes it again: the same labels are measured every frame.
    struct Measured {
        int width = 0;
        bool used = false;
    };
    SDL_Renderer* renderer_;
    bool ready_ = false;
    bool reportedMissing_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Cached> texts_;
    std::unordered_map<std::string, Measured> widths_;
};

}  // namespace platform
