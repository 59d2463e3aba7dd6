/*
 * Relays particle hits: an enemy is given the stored origin, a friend this emitter's object as its
 * target.
 */
#include "player/OnFootstepParticleCollision.h"

#include "creatures/Friend.h"
#include "platform/core/ComponentRegistry.h"
#include "shared/IEnemy.h"

namespace Dusklore {

void OnFootstepParticleCollision::Describe(platform::ClassBuilder<OnFootstepParticleCollision>& d) {
    d.Field("particleOrigin", &OnFootstepParticleCollision::particleOrigin);
}

void OnFootstepParticleCollision::Start() {
    // Replaces whatever value the described field held.
    particleOrigin = GetTransform().Position();
}

void OnFootstepParticleCollision::OnParticleCollision(platform::SceneObject& other) {
    // The checks are independent, so an object with both components gets both calls.
    if (auto* enemy = other.GetComponent<IEnemy>()) enemy->ParticleCollide(particleOrigin);
    if (auto* friendly = other.GetComponent<Friend>()) friendly->SetTarget(&Object());
}

}  // namespace Dusklore
