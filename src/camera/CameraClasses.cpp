/*
 * Registers three camera component classes, each under its own class name; the platform's follow
 * camera, which StopAndZoomCameraOTE switches off, is not registered here.
 */
#include "camera/CameraClasses.h"

#include "camera/ScaleCamera.h"
#include "camera/ScaleVirtualCamera.h"
#include "camera/StopAndZoomCameraOTE.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterCameraClasses() {
    using R = platform::ComponentRegistry;
    R::Register<ScaleCamera>("ScaleCamera");
    R::Register<ScaleVirtualCamera>("ScaleVirtualCamera");
    R::Register<StopAndZoomCameraOTE>("StopAndZoomCameraOTE");
}

}  // namespace Dusklore
