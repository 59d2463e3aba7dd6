/*
 * Runs the egg from its slow heartbeat to its hatching. Update starts a beat whenever the current
 * interval has passed, while ParticleCollide feeds echoes to incrementInterval, which steps
 * through the intervals list and calls explode when the list runs out. hasExploded then closes
 * both paths, so the egg hatches once.
 */
#include "creatures/Egg.h"

#include "creatures/Enemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassBuilder.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"

namespace Dusklore {

namespace {

float Now() {
    return static_cast<float>(platform::Time::GameTime());
}

}  // namespace

void Egg::Describe(platform::ClassBuilder<Egg>& d) {
    d.Field("heartbeatSound", &Egg::heartbeatSound);
    d.Field("explodeSound", &Egg::explodeSound);
    d.Field("echolocator", &Egg::echolocator);
    d.Field("delay", &Egg::delay);
    d.Field("intervals", &Egg::intervals);
    d.Field("coolDownPeriod", &Egg::coolDownPeriod);
    d.Field("hatchlings", &Egg::hatchlings);
    d.Field("explosionObject", &Egg::explosionObject);
}

void Egg::Start() {
    // Backdates the last beat: with a delay of 2 and a first interval of 5, the first beat comes
    // just over 3 seconds after the start.
    lastPlayed = Now() - delay;
    // The cooldown also runs from the start, so echoes in the first coolDownPeriod seconds are not
    // counted.
    lastIncrementTime = Now();
    if (!echolocator) echolocator = GetComponent<platform::ParticleSystem>();
    // An empty schedule would have no period to beat at: it beats at the initial 5 seconds
    // and the first counted hit hatches it.
    if (!intervals.empty()) interval = intervals[static_cast<std::size_t>(intervalIndex)];
    hasExploded = false;
    setHatchlingsActive(false);
}

void Egg::Update() {
    if (Now() - lastPlayed > interval && !hasExploded) {
        if (echolocator) echolocator->Play();
        StartSequence(playHeartBeat());
        lastPlayed = Now();
    }
}

platform::Sequence Egg::playHeartBeat() {
    if (heartbeatSound) heartbeatSound->PlayOneShot(heartbeatSound->clip);
    co_return;
}

void Egg::ParticleCollide(platform::Vector2 pos) {
    // The count comes first: if this echo hatches the egg, the hatchlings are sent to the position
    // stored by the echo before it. An echo too early to be counted still updates target.
    incrementInterval();
    target = pos;
}

void Egg::incrementInterval() {
    if (hasExploded || !(Now() - lastIncrementTime > coolDownPeriod)) return;
    ++intervalIndex;
    // With the default four intervals, three counted hits step to 2, 1 and 0.5 seconds; the fourth
    // makes the index 4 and hatches the egg.
    if (intervalIndex >= static_cast<int>(intervals.size())) {
        explode();
        return;
    }
    lastIncrementTime = Now();
    interval = intervals[static_cast<std::size_t>(intervalIndex)];
}

void Egg::explode() {
    if (auto* collider = GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
    hasExploded = true;
    StartSequence(playExplodeSound());
    setHatchlingsActive(true);
    if (explosionObject) explosionObject->SetActive(true);
    setHatchlingsTarget();
}

platform::Sequence Egg::playExplodeSound() {
    if (explodeSound) explodeSound->PlayOneShot(explodeSound->clip);
    co_return;
}

void Egg::setHatchlingsActive(bool active) {
    for (Enemy* hatchling : hatchlings)
        if (hatchling) hatchling->Object().SetActive(active);
}

void Egg::setHatchlingsTarget() {
    for (Enemy* hatchling : hatchlings)
        if (hatchling) hatchling->SetTarget(target);
}

}  // namespace Dusklore
