/*
 * Fades a gathered group of graphics and switches their objects on and off around the fade. Both
 * fades first stop this component's running sequences, so only the latest call decides whether the
 * group ends up hidden.
 */
#include "stage/FadeGraphics.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace Dusklore {

using platform::Graphic;
using platform::Sequence;
using platform::WaitSeconds;

void FadeGraphics::Describe(platform::ClassBuilder<FadeGraphics>& d) {
    d.Operation("FadeIn", &FadeGraphics::FadeIn);
    d.Operation("FadeOut", &FadeGraphics::FadeOut);
}

void FadeGraphics::Awake() {
    graphics = Object().GetComponentsInChildren<Graphic>(true);
    // Must follow the gathering, since FadeOut works through that list.
    FadeOut(0);
}

void FadeGraphics::FadeIn(float duration) {
    StopAllSequences();
    for (Graphic* g : graphics) {
        // An earlier FadeOut may have switched the object off, so it is activated before its fade
        // begins.
        g->Object().SetActive(true);
        g->CrossFadeAlpha(1, duration);
    }
}

void FadeGraphics::FadeOut(float duration) {
    StopAllSequences();
    for (Graphic* g : graphics) g->CrossFadeAlpha(0, duration);
    StartSequence(enableGraphics(false, duration));
}

Sequence FadeGraphics::enableGraphics(bool e, float delayTime) {
    // Without a delay the hide happens inside FadeOut itself, so FadeOut(0) hides at once.
    if (delayTime > 0) co_await WaitSeconds{delayTime};
    for (Graphic* g : graphics) g->Object().SetActive(e);
}

}  // namespace Dusklore
