#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace Dusklore {

// On the menu, Escape (a gamepad's Start) asks whether to quit: it shows `prompt`, and Escape
// again, or its No button, puts it away; its Yes button ends the game.
class QuitPrompt : public platform::Component {
  public:
    platform::SceneObject* prompt = nullptr;

    static void Describe(platform::ClassBuilder<QuitPrompt>& d);

    void Update() override;
    void Quit();
    void Cancel();
};

}  // namespace Dusklore
