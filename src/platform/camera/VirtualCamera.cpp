/*
 * Keeps the enabled virtual cameras in a shared list, which OnEnable and OnDisable maintain, and
 * picks the live one from it on request.
 */
#include "platform/camera/VirtualCamera.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/render/DrawRanges.h"

namespace platform {
namespace {
struct EnabledList {
    // In the order they were enabled.
    std::vector<VirtualCamera*> cameras;
};
std::vector<VirtualCamera*>& EnabledCameras() {
    return Services::Get<EnabledList>().cameras;
}
}  // namespace

void VirtualCamera::Describe(ClassBuilder<VirtualCamera>& d) {
    d.Field("lensOrthographicSize", &VirtualCamera::lensOrthographicSize, DrawRanges::ViewSize());
    d.Field("follow", &VirtualCamera::follow);
    d.Field("priority", &VirtualCamera::priority);
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* live = nullptr;
    for (VirtualCamera* c : EnabledCameras()) {
        // Taking equals as well lets the later one win: of priorities 10, 20 and 20, the third is
        // live.
        if (!live || c->priority >= live->priority) live = c;
    }
    return live;
}

void VirtualCamera::OnEnable() {
    EnabledCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& v = EnabledCameras();
    // Removing keeps the others in order, which ties in Live depend on.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace platform
