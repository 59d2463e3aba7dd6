#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/serialization/FieldTraits.h"

namespace platform {

class SceneObject;

// One property moved over time. `path` names an object below the animated one by child
// names joined with '/' (empty: the animated object itself); `component` names the class of
// the component whose colour, alpha or enabled flag is moved (a Graphic or a SpriteRenderer
// for colours). Keys are (time in seconds of clip time, values); values between keys are
// interpolated linearly, before the first key and after the last the nearest key holds.
// Flags (`enabled`, `active`) step: a value of 0.5 or more is on.
struct AnimationCurve {
    enum class Property { Color, Alpha, LocalPosition, LocalRotation, Enabled, Active };
    struct Key {
        float time = 0;
        std::array<float, 4> values{};
    };

    std::string path;
    std::string component;
    Property property = Property::Alpha;
    std::vector<Key> keys;

    // How many values a key of the property holds (colour 4, position 2, others 1).
    static int ValueCount(Property property);
    std::array<float, 4> Evaluate(float time) const;
};

template <>
struct EnumNames<AnimationCurve::Property> {
    using P = AnimationCurve::Property;
    static constexpr std::pair<const char*, P> kNames[] = {
        {"color", P::Color},
        {"alpha", P::Alpha},
        {"localPosition", P::LocalPosition},
        {"localRotation", P::LocalRotation},
        {"enabled", P::Enabled},
        {"active", P::Active},
    };
};

// Curves played together for `length` seconds of clip time, once or looping.
class AnimationClip {
  public:
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // Reads {"length": s, "loop": bool, "curves": [{"path", "component", "property",
    // "keys": [[time, value, ...], ...]}]}.
    static Result<AnimationClip> Parse(const JsonValue& v);
    // Sets every curve's property at clip time `time` on the objects below `root`. A curve
    // whose object or component is missing is skipped.
    void Apply(SceneObject& root, float time) const;
};

}  // namespace platform
