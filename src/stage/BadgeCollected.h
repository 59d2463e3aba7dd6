#pragma once

#include "platform/core/Component.h"
#include "progress/Achievement.h"

namespace platform {
class AudioSource;
class SceneObject;
}  // namespace platform

namespace Dusklore {

// The stage's badge pop-up: shows the picture of a badge just earned for a moment and strikes
// a gong. Each picture is expected to carry a FadeGraphics on its own object (which keeps it
// hidden until then). With CollectBadge's timings a picture fades in over the first 0.5 s,
// stays until 1.5 s, fades out until 2.5 s and is hidden from then on; all in game time.
class BadgeCollected : public platform::Component {
  public:
    platform::SceneObject* Friend = nullptr;
    platform::SceneObject* Time = nullptr;
    platform::SceneObject* Secret = nullptr;
    // Replaced before the first frame by the audio source of this object (none without one).
    platform::AudioSource* gong = nullptr;

    static void Describe(platform::ClassBuilder<BadgeCollected>& d);

    void Start() override;

    // Pops up the picture of `kind`; nothing at all (no gong either) for Any, an unknown
    // kind or a kind whose picture is not set.
    void CollectBadge(Achievement::KIND kind);

  private:
    platform::Sequence fadeInOutBadge(platform::SceneObject* go, float inDuration,
                                      float holdDuration, float outDuration);
};

}  // namespace Dusklore
