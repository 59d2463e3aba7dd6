#include "camera/CameraClasses.h"

#include "camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterCameraClasses() {
    using R = platform::ComponentRegistry;
    R::Register<FollowCamera>("FollowCamera");
}

}  // namespace Dusklore
