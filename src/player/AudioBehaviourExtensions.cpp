/*
 * Runs volume fades as sequences: a public call hands a looping core to the owner, and the core
 * moves the volume a share of the way each frame until it reaches 0 or 1. The volume itself is the
 * only record of progress, so overlapping fades on one source, or on the listener, mix their
 * steps. A source must outlive its fade, because the sequence holds a reference to it.
 */
#include "player/AudioBehaviourExtensions.h"

#include <algorithm>

#include "platform/audio/AudioModule.h"
#include "platform/core/Time.h"

namespace Dusklore {

using platform::AudioListener;
using platform::AudioSource;
using platform::Sequence;
using platform::Time;
using platform::WaitEndOfFrame;

void AudioBehaviourExtensions::FadeOut(AudioSource& a, float duration, platform::Component& owner) {
    owner.StartSequence(FadeOutCore(a, duration));
}

void AudioBehaviourExtensions::FadeIn(AudioSource& a, float duration, platform::Component& owner) {
    owner.StartSequence(FadeInCore(a, duration));
}

void AudioBehaviourExtensions::FadeInListener(float duration, platform::Component& owner) {
    owner.StartSequence(FadeInListenerCore(duration));
}

void AudioBehaviourExtensions::FadeOutListener(float duration, platform::Component& owner) {
    owner.StartSequence(FadeOutListenerCore(duration));
}

Sequence AudioBehaviourExtensions::FadeOutCore(AudioSource& a, float duration) {
    // Read once, so the steps stay linear: from 0.8 over 2 s, a 0.1 s frame takes off 0.04.
    const float startVolume = a.volume;
    while (a.volume > 0) {
        a.SetVolume(std::max(0.0f, a.volume - startVolume * Time::DeltaTime() / duration));
        co_await WaitEndOfFrame{};
    }
}

Sequence AudioBehaviourExtensions::FadeInCore(AudioSource& a, float duration) {
    const float startVolume = a.volume;
    while (a.volume < 1) {
        // The distance still to go at the start is spread over the duration; the clamp lands the
        // last step exactly on 1, which ends the loop.
        a.SetVolume(std::min(1.0f, a.volume + (1 - startVolume) * Time::DeltaTime() / duration));
        co_await WaitEndOfFrame{};
    }
}

Sequence AudioBehaviourExtensions::FadeInListenerCore(float duration) {
    const float startVolume = AudioListener::Volume();
    while (AudioListener::Volume() < 1) {
        AudioListener::SetVolume(std::min(
            1.0f, AudioListener::Volume() + (1 - startVolume) * Time::DeltaTime() / duration));
        co_await WaitEndOfFrame{};
    }
}

Sequence AudioBehaviourExtensions::FadeOutListenerCore(float duration) {
    const float startVolume = AudioListener::Volume();
    while (AudioListener::Volume() > 0) {
        AudioListener::SetVolume(
            std::max(0.0f, AudioListener::Volume() - startVolume * Time::DeltaTime() / duration));
        co_await WaitEndOfFrame{};
    }
}

}  // namespace Dusklore
