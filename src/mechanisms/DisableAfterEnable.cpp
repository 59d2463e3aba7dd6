/*
 * Times how long its object has been enabled and deactivates it once the delay is over.
 */
#include "mechanisms/DisableAfterEnable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace Dusklore {

void DisableAfterEnable::Describe(platform::ClassBuilder<DisableAfterEnable>& d) {
    d.Field("delay", &DisableAfterEnable::delay);
}

void DisableAfterEnable::OnEnable() {
    enabledTime = platform::Time::GameTime();
}

void DisableAfterEnable::Update() {
    // Strictly greater: at exactly `delay` seconds the object is still shown.
    if (platform::Time::GameTime() - enabledTime > delay) Object().SetActive(false);
}

}  // namespace Dusklore
