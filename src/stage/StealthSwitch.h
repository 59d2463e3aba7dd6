#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Dusklore {

class Hud;

// The look of the stealth-mode switch: shows whether the HUD's stealth mode is on by its
// word, its plate's colour and its icon's brightness together, so that the state never rests
// on colour alone. It only shows; the switch's button calls the HUD. Every display is
// optional.
class StealthSwitch : public platform::Component {
  public:
    Hud* hud = nullptr;
    platform::Image* plate = nullptr;
    platform::Image* icon = nullptr;
    platform::Text* state = nullptr;
    platform::Color onColor{0.16f, 0.5f, 0.42f, 0.95f};
    platform::Color offColor{0.2f, 0.22f, 0.26f, 0.85f};
    platform::Color iconOnColor = platform::Color::White();
    platform::Color iconOffColor{0.55f, 0.6f, 0.68f, 1};
    std::string onText = "on";
    std::string offText = "off";

    static void Describe(platform::ClassBuilder<StealthSwitch>& d);

    void Start() override;
    void LateUpdate() override;

  private:
    void show();
};

}  // namespace Dusklore
