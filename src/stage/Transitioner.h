#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Services.h"

namespace platform {
class Animator;
}

namespace Dusklore {

// Drives the full-screen cover that hides every scene change, and makes the change. The cover
// animator offers the triggers "<colour>FadeOut", "<colour>FadeIn" and "WhiteFadeIn" and the
// float "Speed". The three sequences only build a sequence; the caller runs it (the stage
// runs them on itself). Waits are seconds of game time, so a paused stage holds a transition
// where it is. From the call to the scene change: reload `wait` + 1.5 s, next scene
// `wait` + 2 s, ending `wait` + 21 s.
class Transitioner : public platform::Component {
  public:
    platform::Animator* transitions = nullptr;
    // Colour prefix of the cover's fade triggers. Shared by all scenes: a reload stores its
    // colour so the fresh scene uncovers in the same colour; it is "Black" again from the
    // first frame of every scene.
    static inline platform::EngineStatic<std::string> transitionTriggerColor{"Black"};

    static void Describe(platform::ClassBuilder<Transitioner>& d);

    void Awake() override;
    void Start() override;

    void SetTrigger(const std::string& trigger);

    // Covers the scene in `transitionTriggerColor` after `wait` seconds and loads the scene
    // being played again 1.5 s later, the sound fading out over the last second.
    platform::Sequence reloadScene(std::string transitionTriggerColor, float wait);
    // Covers the scene in white after `wait` seconds and loads `scene` 2 s later.
    platform::Sequence loadNextScene(float wait, std::string scene);
    // The slow white ending: after `wait` seconds a slowed white fade (Speed 0.1), 20 s later
    // the sound fades out over 1 s, then `scene` loads.
    platform::Sequence ending(float wait, std::string scene);
};

}  // namespace Dusklore
