#pragma once

#include "platform/core/EngineModule.h"

namespace platform {

// Gives the main camera the live virtual camera's view once a frame, after the late frame
// hooks (where follow cameras move): its position, turn and lens size. Without a live virtual
// camera, or without a main camera, it leaves everything as it is.
class CameraRig : public EngineModule {
  public:
    void LateFrame() override;
};

}  // namespace platform
