/*
 * Changes scenes through coroutines that wait, trigger the cover, fade the sound and load once the
 * cover has had its time. The cover's colour travels between scenes in a static: reloadScene
 * stores it, Awake of the fresh scene uncovers with it, and Start then sets it back.
 */
#include "stage/Transitioner.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "player/AudioBehaviourExtensions.h"

namespace Dusklore {

using platform::SceneManager;
using platform::Sequence;
using platform::WaitSeconds;

namespace {
constexpr float kSoundFadeSeconds = 1;
constexpr float kReloadCoverSeconds = 1.5f;
constexpr float kNextSceneCoverSeconds = 2;
constexpr float kEndingFadeSeconds = 20;
constexpr float kEndingSpeed = 0.1f;

// A wait of 0 goes on at once, so that a transition takes exactly its stated time.
Sequence waitFor(float seconds) {
    // A negative wait counts as none.
    if (seconds > 0) co_await WaitSeconds{seconds};
}
}  // namespace

void Transitioner::Describe(platform::ClassBuilder<Transitioner>& d) {
    d.Field("transitions", &Transitioner::transitions);
    d.Operation("SetTrigger", &Transitioner::SetTrigger);
}

void Transitioner::Awake() {
    // Has to run before Start resets the colour; a stored "White" gives the trigger
    // "WhiteFadeOut".
    SetTrigger(transitionTriggerColor.Value() + "FadeOut");
}

void Transitioner::Start() {
    transitionTriggerColor = "Black";
}

void Transitioner::SetTrigger(const std::string& trigger) {
    if (transitions) transitions->SetTrigger(trigger);
}

// The string is taken by value because the coroutine uses it again after its waits, when the
// caller's own may be gone.
Sequence Transitioner::reloadScene(std::string transitionTriggerColor, float wait) {
    // Qualified, since the parameter hides the static member of the same name.
    Transitioner::transitionTriggerColor = transitionTriggerColor;
    co_await waitFor(wait);
    SetTrigger(transitionTriggerColor + "FadeIn");
    AudioBehaviourExtensions::FadeOutListener(kSoundFadeSeconds, *this);
    co_await WaitSeconds{kReloadCoverSeconds};
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

Sequence Transitioner::loadNextScene(float wait, std::string scene) {
    co_await waitFor(wait);
    SetTrigger("WhiteFadeIn");
    AudioBehaviourExtensions::FadeOutListener(kSoundFadeSeconds, *this);
    co_await WaitSeconds{kNextSceneCoverSeconds};
    SceneManager::LoadScene(scene);
}

Sequence Transitioner::ending(float wait, std::string scene) {
    co_await waitFor(wait);
    // The speed first, so the white fade plays slowed from its very first frame.
    if (transitions) transitions->SetFloat("Speed", kEndingSpeed);
    SetTrigger("WhiteFadeIn");
    co_await WaitSeconds{kEndingFadeSeconds};
    AudioBehaviourExtensions::FadeOutListener(kSoundFadeSeconds, *this);
    // Lets the sound fade end before the load: with a `wait` of 10 s, the scene changes 10 + 20 +
    // 1 = 31 s after the start.
    co_await WaitSeconds{kSoundFadeSeconds};
    SceneManager::LoadScene(scene);
}

}  // namespace Dusklore
