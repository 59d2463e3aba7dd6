/*
 * Moves the credits' rectangle up a little each frame, adding to its position so that the scene's
 * placement stays the starting point.
 */
#include "stage/CreditsRoll.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/UiRect.h"

namespace Dusklore {

void CreditsRoll::Describe(platform::ClassBuilder<CreditsRoll>& d) {
    d.Field("speed", &CreditsRoll::speed);
    d.Field("distance", &CreditsRoll::distance);
}

void CreditsRoll::Update() {
    auto* rect = GetComponent<platform::UiRect>();
    if (!rect || risen_ >= distance) return;
    // The last step is cut to what remains, so a slow frame cannot overshoot the distance.
    const float step = std::min(speed * platform::Time::DeltaTime(), distance - risen_);
    risen_ += step;
    rect->position.y += step;
}

}  // namespace Dusklore
