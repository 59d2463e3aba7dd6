#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class VirtualCamera;
}

namespace Dusklore {

// Frames a virtual camera by width: its lens shows `sceneWidth` world units across the screen
// whatever the screen's shape. It fits again only when the screen size or the width changes,
// and logs each fit.
class ScaleVirtualCamera : public platform::Component {
  public:
    // World units across the screen.
    float sceneWidth = 10;

    static void Describe(platform::ClassBuilder<ScaleVirtualCamera>& d);

    void Start() override;
    void Update() override;

  private:
    void adjust();
    platform::Vector3 current() const;

    platform::VirtualCamera* virtualCamera = nullptr;
    // (screen width, screen height, sceneWidth) at the last fit.
    platform::Vector3 previousValues;
};

}  // namespace Dusklore
