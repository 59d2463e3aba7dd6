/*
 * Runs a controller's state machine and poses the object in each late update. Floats and triggers
 * share one list of numbers that runs parallel to the controller's parameters, a set trigger being
 * 1; callers write it by name and LateUpdate reads it by index. OnEnable has to enter the default
 * state first, since LateUpdate does nothing without a state. The loaded controller is shared and
 * constant, so everything that changes during play is kept here.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

using Type = AnimatorController::Parameter::Type;

void Animator::Describe(ClassBuilder<Animator>& d) {
    d.Field("controller", &Animator::controller);
    d.Operation("SetTrigger",
                static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
    d.Operation("SetEnabled", &Animator::SetEnabled);
}

bool Animator::EnsureController() {
    // A controller named after creation (code that builds a scene) is loaded when next needed.
    if (controller != loadedName_) {
        loadedName_ = controller;
        controller_.reset();
        failed_ = false;
        // Values and state are indexes into one controller's lists and mean nothing in another's,
        // so they go together with it.
        values_.clear();
        state_ = -1;
    }
    if (controller_) return true;
    if (failed_) return false;
    auto loaded = AnimatorController::Load(controller);
    if (!loaded) {
        // Later calls return early on this flag, so the file is not tried again until the name
        // changes.
        failed_ = true;
        Log::Write("Animator on \"" + Object().Path() + "\": " + loaded.Error());
        return false;
    }
    controller_ = *loaded;
    // Adds one value per parameter in the same order. A trigger starts unset, whatever default the
    // file gives it.
    for (const auto& p : controller_->parameters)
        values_.push_back(p.type == Type::Trigger ? 0 : p.defaultValue);
    return true;
}

// Gives the index into values_, or -1 if the name is unknown or of the other kind: asking for a
// trigger by the name of a float fails too.
int Animator::Parameter(const std::string& name, bool trigger) {
    if (!EnsureController()) return -1;
    const int index = controller_->FindParameter(name);
    if (index < 0 || (controller_->parameters[index].type == Type::Trigger) != trigger) {
        Log::Write("Animator on \"" + Object().Path() + "\": no " +
                   (trigger ? "trigger" : "float parameter") + " \"" + name + "\" in \"" +
                   controller + "\"");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (const int i = Parameter(name, true); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Parameter(name, true); i >= 0) values_[i] = 0;
}

bool Animator::IsTriggerSet(const std::string& name) {
    const int i = Parameter(name, true);
    return i >= 0 && values_[i] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = Parameter(name, false); i >= 0) values_[i] = value;
}

float Animator::GetFloat(const std::string& name) {
    const int i = Parameter(name, false);
    return i >= 0 ? values_[i] : 0;
}

std::string Animator::CurrentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : std::string();
}

void Animator::OnEnable() {
    if (!EnsureController()) return;
    // The first pose is set at once, so the object does not show its old look until the next
    // LateUpdate.
    Enter(controller_->defaultState);
    Apply();
}

void Animator::Enter(int state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::LateUpdate() {
    if (!controller_ || state_ < 0) return;
    for (const auto& t : controller_->transitions) {
        // An "any" transition may lead to the current state, which restarts it. Only the trigger
        // taken is cleared; others stay set for later frames.
        if ((t.from < 0 || t.from == state_) && values_[t.trigger] != 0) {
            values_[t.trigger] = 0;
            Enter(t.to);
            break;
        }
    }
    const auto& state = controller_->states[state_];
    // A state speed of 1.5 with a parameter value of 2 gives 3, so a frame of 0.02 s moves the
    // clip by 0.06 s.
    const float speed =
        state.speed * (state.speedParameter >= 0 ? values_[state.speedParameter] : 1.0f);
    stateTime_ += Time::DeltaTime() * speed;
    const float length = state.clip.length;
    if (length > 0 && state.clip.loop) {
        // fmod keeps the sign, so playing backwards can leave a negative rest: -0.5 in a clip of 2
        // s becomes 1.5. A length of 0 must not get here, as fmod would give NaN.
        stateTime_ = std::fmod(stateTime_, length);
        // The speed test keeps a stopped state from moving on, even when its clip has length 0.
        if (stateTime_ < 0) stateTime_ += length;
    } else if (stateTime_ >= length && state.next >= 0 && speed > 0) {
        // The clip's last pose first, so a following state that moves nothing keeps it.
        state.clip.Apply(Object(), length);
        Enter(state.next);
    }
    Apply();
}

// Backward play without looping takes stateTime_ below 0; the pose then stays at the start of the
// clip.
void Animator::Apply() const {
    const auto& state = controller_->states[state_];
    state.clip.Apply(Object(), std::fmax(0.0f, stateTime_));
}

}  // namespace platform
