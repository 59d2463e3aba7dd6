#pragma once

#include "platform/core/Component.h"

namespace platform {
class Camera;
}

namespace Dusklore {

// Frames a plain camera by width, every frame: the camera shows `sceneWidth` world units
// across the screen, and the height follows from the screen's shape.
class ScaleCamera : public platform::Component {
  public:
    // World units across the screen; a zoom trigger changes it during play.
    float sceneWidth = 10;

    static void Describe(platform::ClassBuilder<ScaleCamera>& d);

    void Start() override;
    void Update() override;

  private:
    platform::Camera* _camera = nullptr;
};

}  // namespace Dusklore
