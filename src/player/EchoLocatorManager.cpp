/*
 * Turns the walker's movement into footprints, echoes and step sounds. SetSpeed chooses the
 * emitter, the step length and whether steps are silent; Update then compares the position and
 * time with those of the last step and uses that choice. The water flag changes the sound from the
 * next step, but the emitter only from the next SetSpeed.
 */
#include "player/EchoLocatorManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "player/OnFootstepParticleCollision.h"

namespace Dusklore {

using platform::Time;
using platform::Vector2;
using platform::Vector3;

namespace {

// Upper ends of the speed bands, both inclusive: 0.4 is still quiet and 0.75 still normal.
constexpr float kQuietTop = 0.4f;
constexpr float kNormalTop = 0.75f;
constexpr float kQuietDelta = 0.2f;
constexpr float kStepDelta = 0.3f;

float Distance3(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void EchoLocatorManager::Describe(platform::ClassBuilder<EchoLocatorManager>& d) {
    d.Field("footstepLocators", &EchoLocatorManager::footstepLocators);
    d.Field("deathEchoLocator", &EchoLocatorManager::deathEchoLocator);
    d.Field("winEchoLocator", &EchoLocatorManager::winEchoLocator);
    d.Field("footstepSound", &EchoLocatorManager::footstepSound);
    d.Field("splashSound", &EchoLocatorManager::splashSound);
    d.Field("footstep", &EchoLocatorManager::footstep);
    d.Field("footstepMaterial", &EchoLocatorManager::footstepMaterial);
    d.Field("CanEmit", &EchoLocatorManager::CanEmit);
    d.Field("delta", &EchoLocatorManager::delta);
    d.Field("gap", &EchoLocatorManager::gap);
    d.Field("delay", &EchoLocatorManager::delay);
    d.Field("timeout", &EchoLocatorManager::timeout);
    d.Operation("DeathEchoLocate", &EchoLocatorManager::DeathEchoLocate);
    d.Operation("WinEchoLocate", &EchoLocatorManager::WinEchoLocate);
    d.Operation("SetOnWater", &EchoLocatorManager::SetOnWater);
}

void EchoLocatorManager::Start() {
    if (!footstepLocators.empty()) footstepLocator = footstepLocators[0];
    lastEmit = GetTransform().Position();
    footstep->material = footstepMaterial;
    dir = 1;
    // Backdated by `timeout`, so a walker who stands still from the start leaves a first footprint
    // as soon as game time moves on.
    lastEmitTime = static_cast<float>(Time::GameTime()) - timeout;
}

void EchoLocatorManager::Update() {
    if (!CanEmit) return;
    const float now = static_cast<float>(Time::GameTime());
    const float elapsed = now - lastEmitTime;
    const Vector3 position = GetTransform().Position();
    const float moved = Distance3(lastEmit, position);
    // The distance is a straight line from the last step, not the path walked, so pacing within
    // `delta` of it makes no echo. Both tests are strict: even with a `delay` of 0, game time must
    // have advanced.
    if (moved > delta && elapsed > delay) {
        // Taken before drawFootstep, which switches feet; a later call would put the echo and the
        // sound on the other side from the print.
        const Vector2 p = footPosition();
        drawFootstep(p);
        footstepLocator->GetTransform().SetPosition(p);
        footstepLocator->GetTransform().SetRotation(GetTransform().Rotation());
        footstepLocator->Play();
        lastEmit = position;
        lastEmitTime = now;
        StartSequence(playFootstepClip(p));
    } else if (elapsed > timeout) {
        drawFootstep(footPosition());
        // A standing print also restarts the distance, so the next echo step needs a full `delta`
        // from here.
        lastEmit = position;
        lastEmitTime = now;
    }
}

Vector2 EchoLocatorManager::footPosition() const {
    // `dir` is 1 or -1 and picks the side, `gap` to the right or left of the centre.
    return GetTransform().Position() + GetTransform().Right() * gap * dir;
}

void EchoLocatorManager::drawFootstep(Vector2 p) {
    dir = -dir;
    footstep->EmitAt(1, p, -GetTransform().Rotation());
}

// The point is passed by value, because a sequence can outlive the caller's locals.
platform::Sequence EchoLocatorManager::playFootstepClip(Vector2 p) {
    if (isQuiet) co_return;
    platform::AudioSource* source = OnWater ? splashSound : footstepSound;
    if (!source) co_return;
    source->GetTransform().SetPosition(p);
    source->PlayOneShot(source->clip);
    co_await platform::WaitSeconds{source->ClipLength()};
}

void EchoLocatorManager::SetSpeed(float s) {
    speed = s;
    if (s <= kQuietTop) {
        footstepLocator = footstepLocators[0];
        delta = kQuietDelta;
        // Slow steps in water are heard: at speed 0.3 on water the step length stays 0.2, but the
        // sound plays and the loud emitter is chosen below.
        isQuiet = !OnWater;
    } else if (s <= kNormalTop) {
        footstepLocator = footstepLocators[1];
        delta = kStepDelta;
        isQuiet = false;
    } else {
        footstepLocator = footstepLocators[2];
        delta = kStepDelta;
        isQuiet = false;
    }
    // Must follow the bands, as it overrides the emitter they chose.
    if (OnWater) footstepLocator = footstepLocators[2];
    // Moves with each audible call rather than each step, so particles still in flight report the
    // walker's newer position. A quiet call leaves the emitter's origin as it was.
    if (!isQuiet) setEchoOrigin();
}

void EchoLocatorManager::setEchoOrigin() {
    if (!footstepLocator) return;
    if (auto* origin = footstepLocator->GetComponent<OnFootstepParticleCollision>()) {
        origin->SetParticleOrigin(GetTransform().Position());
    }
}

void EchoLocatorManager::DeathEchoLocate() {
    if (deathEchoLocator) deathEchoLocator->Play();
}

void EchoLocatorManager::WinEchoLocate() {
    if (winEchoLocator) winEchoLocator->Play();
}

}  // namespace Dusklore
