#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Result.h"

namespace platform {

// An animator's state machine as data, assets/animations/<name>.json:
//   {"parameters": [{"name", "type": "trigger" | "float", "default": number}],
//    "defaultState": name,
//    "states": [{"name", "clip": clip, "speed": number, "speedParameter": float name,
//                "next": state entered when a clip that does not loop has played}],
//    "transitions": [{"from": state name or "any", "to": state name, "trigger": name}]}
// A state plays its clip at `speed` times the value of its speed parameter, if it has one.
// Transitions are tried in file order; the first whose trigger is set is taken and uses up
// the trigger.
class AnimatorController {
  public:
    struct Parameter {
        enum class Type { Trigger, Float };
        std::string name;
        Type type = Type::Float;
        float defaultValue = 0;
    };
    struct State {
        std::string name;
        AnimationClip clip;
        float speed = 1;
        // Index into parameters, or -1.
        int speedParameter = -1;
        // Index into states, or -1.
        int next = -1;
    };
    struct Transition {
        // Index into states, or -1 for any state.
        int from = -1;
        int to = 0;
        // Index into parameters.
        int trigger = 0;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int FindParameter(const std::string& parameterName) const;
    int FindState(const std::string& stateName) const;

    // `file` names the source in messages.
    static Result<AnimatorController> Parse(const std::string& text, const std::string& file);
    // Loads assets/animations/<name>.json once and shares it afterwards.
    static Result<std::shared_ptr<const AnimatorController>> Load(const std::string& name);
};

template <>
struct EnumNames<AnimatorController::Parameter::Type> {
    using T = AnimatorController::Parameter::Type;
    static constexpr std::pair<const char*, T> kNames[] = {{"trigger", T::Trigger},
                                                           {"float", T::Float}};
};

}  // namespace platform
