/*
 * Sets the volume of a wind sound by whether a player is inside the trigger; entry and exit both
 * go through mute, which ignores other objects and a missing sound.
 */
#include "hazards/WindStream.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace Dusklore {

namespace {
constexpr float kInsideVolume = 1.0f;
constexpr float kOutsideVolume = 0.25f;
}  // namespace

void WindStream::Describe(platform::ClassBuilder<WindStream>& d) {
    d.Field("windSound", &WindStream::windSound);
}

void WindStream::Start() {
    // Only the source is settled here; its volume stays as it was until a player first enters or
    // leaves.
    if (!windSound) windSound = GetComponent<platform::AudioSource>();
}

void WindStream::OnTriggerEnter(platform::Collider2D& other) {
    mute(other.Object(), false);
}

void WindStream::OnTriggerExit(platform::Collider2D& other) {
    mute(other.Object(), true);
}

void WindStream::mute(platform::SceneObject& collidedGo, bool m) {
    if (!collidedGo.GetComponent<Player>() || !windSound) return;
    windSound->SetVolume(m ? kOutsideVolume : kInsideVolume);
}

}  // namespace Dusklore
