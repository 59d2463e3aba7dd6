#include "hazards/Chains.h"

#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Dusklore {

namespace {
constexpr float kSlackFraction = 0.75f;
}  // namespace

void Chains::Describe(platform::ClassBuilder<Chains>& d) {
    d.Field("chainSound", &Chains::chainSound);
}

void Chains::Awake() {
    distanceJoint2D = GetComponent<platform::DistanceJoint2D>();
    canPlaySound = true;
}

void Chains::Update() {
    // Required: a joint with a body at its other end. Without one there is no chain to pull.
    if (!distanceJoint2D || !distanceJoint2D->connectedBody) return;
    const platform::Vector2 other = distanceJoint2D->connectedBody->Position();
    const float d = platform::Vector2::Distance(other, GetTransform().Position());
    const float length = distanceJoint2D->distance;
    // Taut is the full length less the smallest positive float: a rope pulled out reaches
    // its length exactly.
    if (d >= length - std::numeric_limits<float>::denorm_min() && canPlaySound) {
        StartSequence(playSound());
        canPlaySound = false;
    }
    if (d < kSlackFraction * length) canPlaySound = true;
}

platform::Sequence Chains::playSound() {
    if (chainSound) chainSound->PlayOneShot(chainSound->clip);
    co_return;
}

}  // namespace Dusklore
