#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class FollowCamera;
}

namespace Dusklore {

class ScaleCamera;

// A trigger volume that, when the player walks in, stops the follow camera and over
// `zoomDuration` seconds of game time widens (or narrows) the plain camera's view to
// `zoomValue` world units while gliding it to this object's place. The zoom starts once and
// then holds its final width and place.
class StopAndZoomCameraOTE : public platform::Component {
  public:
    // Switched off when the player enters; optional.
    platform::FollowCamera* followCamera = nullptr;
    // The camera to zoom and move; optional.
    ScaleCamera* scaleCamera = nullptr;
    float zoomValue = 16;
    float zoomDuration = 5;

    static void Describe(platform::ClassBuilder<StopAndZoomCameraOTE>& d);

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider2D& other) override;

  private:
    float startZoomValue = 0;
    float accumTime = 0;
    bool zoomStart = false;
    platform::Vector3 cameraPosTarget;
    platform::Vector3 cameraPosSource;
};

}  // namespace Dusklore
