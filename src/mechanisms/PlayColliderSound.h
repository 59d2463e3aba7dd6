#pragma once

#include <cstdint>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

// Makes an object heard and seen in the dark when something of the chosen layers touches it:
// an echo every time, and its sound unless that is still playing.
class PlayColliderSound : public platform::Component {
  public:
    enum class CollisionFlags : std::int32_t { OnTriggerEnter = 0, OnCollisonEnter = 1 };

    // May be unset: the sound alone.
    platform::ParticleSystem* Echolocator = nullptr;
    platform::LayerMask layermask;
    CollisionFlags collisionType = CollisionFlags::OnCollisonEnter;
    // Required wherever the filter can pass.
    platform::AudioSource* sound = nullptr;

    static void Describe(platform::ClassBuilder<PlayColliderSound>& d);

    void Update() override {}
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;

  private:
    platform::Sequence PlaySound(CollisionFlags c, int layer);
};

}  // namespace Dusklore

template <>
struct platform::EnumNames<Dusklore::PlayColliderSound::CollisionFlags> {
    using F = Dusklore::PlayColliderSound::CollisionFlags;
    static constexpr std::pair<const char*, F> kNames[] = {{"OnTriggerEnter", F::OnTriggerEnter},
                                                           {"OnCollisonEnter", F::OnCollisonEnter}};
};
