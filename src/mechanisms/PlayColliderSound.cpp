#include "mechanisms/PlayColliderSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "shared/LayerMaskExtensions.h"

namespace Dusklore {

void PlayColliderSound::Describe(platform::ClassBuilder<PlayColliderSound>& d) {
    d.Field("Echolocator", &PlayColliderSound::Echolocator);
    d.Field("layermask", &PlayColliderSound::layermask);
    d.Field("collisionType", &PlayColliderSound::collisionType);
    d.Field("sound", &PlayColliderSound::sound);
}

void PlayColliderSound::OnTriggerEnter(platform::Collider2D& other) {
    StartSequence(PlaySound(CollisionFlags::OnTriggerEnter, other.Object().Layer()));
}

void PlayColliderSound::OnCollisionEnter(const platform::Collision2D& collision) {
    StartSequence(PlaySound(CollisionFlags::OnCollisonEnter, collision.Layer()));
}

platform::Sequence PlayColliderSound::PlaySound(CollisionFlags c, int layer) {
    if (collisionType != c ||
        !LayerMaskExtensions::IsInLayerMask(static_cast<std::int32_t>(layermask.value), layer))
        co_return;
    if (Echolocator) Echolocator->Play();
    // The echo answers every touch; the sound is not cut off and restarted.
    // Required where the filter passes; without it only the echo shows.
    if (!sound || sound->IsPlaying()) co_return;
    sound->Play();
}

}  // namespace Dusklore
