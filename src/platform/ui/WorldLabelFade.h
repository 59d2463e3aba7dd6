#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ScreenRect.h"

namespace platform {

class FontLibrary;
class Text;

// Makes the text on its object, a label in the world, give way to the screen interface: the
// label fades out as it comes within `fadeDistance` pixels of any graphic that an active
// canvas shows, of the screen's edges outside a canvas's safe area, or of a label of this kind
// earlier in the scene that still shows, and is gone
// before it touches one. So hints never sit under the HUD or on each other, wherever the
// camera goes. Works in the late step, after the camera has followed its target (the camera
// comes earlier in the scene).
class WorldLabelFade : public Component {
  public:
    float fadeDistance = 24;

    WorldLabelFade();
    ~WorldLabelFade() override;

    static void Describe(ClassBuilder<WorldLabelFade>& d);

    void Awake() override;
    void LateUpdate() override;

    // The label's area on the screen at its last update, in pixels.
    ScreenRect Bounds() const { return bounds_; }
    // 0 (hidden) to 1, as last set.
    float Visibility() const { return visibility_; }

    // Where texts were last laid out; a text whose layout inputs have not changed since, but
    // for where its box stands, is not measured again.
    class TextBounds {
      public:
        ScreenRect Of(FontLibrary& fonts, const Text& text, const ScreenRect& box, float scale);

      private:
        struct Measured {
            std::string text;
            float fontSize = 0;
            int alignment = 0;
            ScreenRect box;
            float scale = 0;
            ScreenRect bounds;
        };
        std::unordered_map<const Text*, Measured> measured_;
    };

    // The area on the screen of every graphic that the active canvases of the scene show, but
    // for covers of the whole screen, and of the strips outside each canvas's safe area.
    static std::vector<ScreenRect> InterfaceRects(const Scene& scene, FontLibrary& fonts,
                                                  TextBounds* remembered = nullptr);
    // Pixels between two rectangles; 0 when they touch or overlap.
    static float Gap(const ScreenRect& a, const ScreenRect& b);

  private:
    TextBounds interfaceTexts_;
    TextBounds ownText_;
    Text* label_ = nullptr;
    ScreenRect bounds_;
    float visibility_ = 1;
};

}  // namespace platform
