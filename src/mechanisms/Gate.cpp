#include "mechanisms/Gate.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Dusklore {

void Gate::Describe(platform::ClassBuilder<Gate>& d) {
    d.Inherit<Openable>();
    d.Field("echoLocator", &Gate::echoLocator);
    d.Field("openSound", &Gate::openSound);
    d.Field("shutSound", &Gate::shutSound);
    d.Field("shut", &Gate::shut);
}

void Gate::Start() {
    blockage = GetComponent<platform::Collider2D>();
    spriteRenderer = GetComponent<platform::SpriteRenderer>();
    // The scene has laid the collider and sprite out already; only the state follows it.
    open = !shut;
}

void Gate::Open(bool o) {
    const bool blocking = o != shut;
    const bool wasOpen = open;
    open = !blocking;
    // Re-applied every time, so a gate is never visible while passable nor hidden while
    // it blocks, whatever else touched them.
    if (blockage) blockage->SetEnabled(blocking);
    if (spriteRenderer) spriteRenderer->SetEnabled(blocking);
    if (open == wasOpen) return;
    if (echoLocator) echoLocator->Play();
    if (blocking)
        StartSequence(PlayShutSound());
    else
        StartSequence(PlayOpenSound());
}

platform::Sequence Gate::PlayOpenSound() {
    if (openSound) openSound->PlayOneShot(openSound->clip);
    co_return;
}

platform::Sequence Gate::PlayShutSound() {
    if (shutSound) shutSound->PlayOneShot(shutSound->clip);
    co_return;
}

}  // namespace Dusklore
