/*
 * Switches an effector, particle emission and a sound together between two timed phases. Start
 * applies the first phase and sets the clock; Update compares the elapsed time with the current
 * phase's duration and, on a change, restarts the clock, applies the other phase and flips isOn.
 * turnOn and turnOff touch only the three outputs, so the caller has to keep isOn in step with
 * them.
 */
#include "hazards/IntermittantWindPocket.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Effector2D.h"
#include "player/AudioBehaviourExtensions.h"

namespace Dusklore {

namespace {
constexpr float kFadeSeconds = 0.2f;
}  // namespace

void IntermittantWindPocket::Describe(platform::ClassBuilder<IntermittantWindPocket>& d) {
    d.Field("airpocketVisual", &IntermittantWindPocket::airpocketVisual);
    d.Field("effector2D", &IntermittantWindPocket::effector2D);
    d.Field("audioSource", &IntermittantWindPocket::audioSource);
    d.Field("offset", &IntermittantWindPocket::offset);
    d.Field("onDuration", &IntermittantWindPocket::onDuration);
    d.Field("offDuration", &IntermittantWindPocket::offDuration);
    d.Field("isOn", &IntermittantWindPocket::isOn);
}

void IntermittantWindPocket::Start() {
    if (isOn)
        turnOn();
    else
        turnOff();
    // A positive offset puts the start in the future and lengthens the first phase: with offset
    // 0.5 and onDuration 1, a pocket that begins on turns off once 1.5 s have passed. A negative
    // one shortens it.
    startTime = platform::Time::GameTime() + offset;
}

void IntermittantWindPocket::Update() {
    const double now = platform::Time::GameTime();
    const double elapsed = now - startTime;
    if (isOn && elapsed > onDuration) {
        startTime = now;
        turnOff();
        isOn = false;
    } else if (!isOn && elapsed > offDuration) {
        startTime = now;
        turnOn();
        isOn = true;
    }
}

void IntermittantWindPocket::turnOn() {
    if (airpocketVisual) airpocketVisual->SetEmissionEnabled(true);
    if (effector2D) effector2D->SetEnabled(true);
    if (audioSource) AudioBehaviourExtensions::FadeIn(*audioSource, kFadeSeconds, *this);
}

void IntermittantWindPocket::turnOff() {
    // Particles already out live on: the last gust drifts away.
    if (airpocketVisual) airpocketVisual->SetEmissionEnabled(false);
    if (effector2D) effector2D->SetEnabled(false);
    if (audioSource) AudioBehaviourExtensions::FadeOut(*audioSource, kFadeSeconds, *this);
}

}  // namespace Dusklore
