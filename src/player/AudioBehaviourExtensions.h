#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace Dusklore {

// Linear volume fades that step once at once and then at the end of every frame, owned by
// the component passed in (so they stop with its object). Durations in seconds of game time.
class AudioBehaviourExtensions {
  public:
    static void FadeOut(platform::AudioSource& a, float duration, platform::Component& owner);
    static void FadeIn(platform::AudioSource& a, float duration, platform::Component& owner);
    static void FadeInListener(float duration, platform::Component& owner);
    static void FadeOutListener(float duration, platform::Component& owner);

  private:
    static platform::Sequence FadeOutCore(platform::AudioSource& a, float duration);
    static platform::Sequence FadeInCore(platform::AudioSource& a, float duration);
    static platform::Sequence FadeInListenerCore(float duration);
    static platform::Sequence FadeOutListenerCore(float duration);
};

}  // namespace Dusklore
