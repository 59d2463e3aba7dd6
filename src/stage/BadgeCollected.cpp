/*
 * Shows the picture of an earned badge and plays the gong's clip. CollectBadge picks the picture,
 * activates it and starts a sequence that drives the picture's FadeGraphics through fade-in, hold
 * and fade-out. The sequence runs on over later frames, so CollectBadge returns while the picture
 * is still fading in.
 */
#include "stage/BadgeCollected.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "stage/FadeGraphics.h"

namespace Dusklore {

using platform::Sequence;
using platform::WaitFrame;
using platform::WaitSeconds;

void BadgeCollected::Describe(platform::ClassBuilder<BadgeCollected>& d) {
    d.Field("Friend", &BadgeCollected::Friend);
    d.Field("Time", &BadgeCollected::Time);
    d.Field("Secret", &BadgeCollected::Secret);
    d.Field("gong", &BadgeCollected::gong);
}

void BadgeCollected::Start() {
    gong = GetComponent<platform::AudioSource>();
}

void BadgeCollected::CollectBadge(Achievement::KIND kind) {
    platform::SceneObject* picture = nullptr;
    switch (kind) {
        case Achievement::KIND::Friend:
            picture = Friend;
            break;
        case Achievement::KIND::Time:
            picture = Time;
            break;
        case Achievement::KIND::Secret:
            picture = Secret;
            break;
        default:
            break;
    }
    // Any and unknown kinds leave the picture null and end here, before the gong.
    if (!picture) return;
    picture->SetActive(true);
    StartSequence(fadeInOutBadge(picture, 0.5f, 1, 1));
    if (gong) gong->PlayOneShot(gong->clip);
}

Sequence BadgeCollected::fadeInOutBadge(platform::SceneObject* go, float inDuration,
                                        float holdDuration, float outDuration) {
    if (FadeGraphics* fade = go->GetComponent<FadeGraphics>()) {
        fade->FadeIn(inDuration);
        // FadeIn returns at once, so this wait has to cover the fade as well as the hold: 0.5 + 1
        // = 1.5 s before FadeOut starts.
        co_await WaitSeconds{inDuration + holdDuration};
        fade->FadeOut(outDuration);
    }
    co_await WaitFrame{};
}

}  // namespace Dusklore
