#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class AnimatorController;

// Plays an animator controller (assets/animations/<controller>.json) on its object and the
// objects below it. Each frame, after the frame hooks and sequences of that frame, it takes
// the first transition whose trigger is set, then advances the state's clip by the frame
// time (game time: it stands still at time scale 0) times the state's speed, and sets the
// animated properties. Switched on, it starts over in the default state; parameters and set
// triggers keep their values while it is off. A bad or missing controller is logged once and
// the animator does nothing.
class Animator : public Component {
  public:
    std::string controller;

    static void Describe(ClassBuilder<Animator>& d);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name);
    void SetFloat(const std::string& name, float value);
    // 0 for an unknown name.
    float GetFloat(const std::string& name);
    // Empty before the controller is loaded or when it cannot be.
    std::string CurrentStateName() const;
    // Seconds of clip time played in the current state.
    float StateTime() const { return stateTime_; }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    bool EnsureController();
    int Parameter(const std::string& name, bool trigger);
    void Enter(int state);
    void Apply() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;
    bool failed_ = false;
    std::vector<float> values_;
    int state_ = -1;
    float stateTime_ = 0;
};

}  // namespace platform
