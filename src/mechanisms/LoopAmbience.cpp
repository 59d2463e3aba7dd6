/*
 * Replays a sound and a particle system whenever more than an interval has passed since the last
 * play. Start finds both on the object and sets the time from which Update measures.
 */
#include "mechanisms/LoopAmbience.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace Dusklore {

void LoopAmbience::Describe(platform::ClassBuilder<LoopAmbience>& d) {
    d.Field("interval", &LoopAmbience::interval);
    d.Field("offset", &LoopAmbience::offset);
    d.Field("visual", &LoopAmbience::visual);
    d.Field("audible", &LoopAmbience::audible);
}

void LoopAmbience::Start() {
    visual = GetComponent<platform::ParticleSystem>();
    audible = GetComponent<platform::AudioSource>();
    // Stands for a play that never happened: with interval 5, offset 2 delays the first play to
    // just after 7 s, and offset -5 brings it to just after the start.
    lastPlayTime = platform::Time::GameTime() + offset;
}

void LoopAmbience::Update() {
    const double now = platform::Time::GameTime();
    if (now - lastPlayTime <= interval) return;
    if (audible) audible->PlayOneShot(audible->clip);
    if (visual) visual->Play();
    lastPlayTime = now;
}

}  // namespace Dusklore
