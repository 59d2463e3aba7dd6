#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {
using Property = AnimationCurve::Property;

constexpr std::pair<const char*, Property> kProperties[] = {
    {"color", Property::Color},
    {"alpha", Property::Alpha},
    {"localPosition", Property::LocalPosition},
    {"localRotation", Property::LocalRotation},
    {"enabled", Property::Enabled},
    {"active", Property::Active},
};

bool NeedsComponent(Property p) {
    return p == Property::Color || p == Property::Alpha || p == Property::Enabled;
}

SceneObject* FindBelow(SceneObject& root, const std::string& path) {
    SceneObject* at = &root;
    std::size_t start = 0;
    while (at && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        for (Transform* child : at->GetTransform().Children()) {
            if (child->Owner().Name() == name) {
                next = &child->Owner();
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

Color* ColorOf(Component* c) {
    if (auto* g = dynamic_cast<Graphic*>(c)) return &g->color;
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
    return nullptr;
}

Status ParseCurve(const nlohmann::json& j, const std::string& where, AnimationCurve& curve) {
    if (!j.is_object()) return Status::Failure(where + ": expected a curve object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "path" && it.key() != "component" && it.key() != "property" &&
            it.key() != "keys") {
            return Status::Failure(where + ": unknown key \"" + it.key() + "\"");
        }
    }
    if (j.contains("path")) {
        if (!j["path"].is_string()) return Status::Failure(where + ".path: expected a text");
        curve.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) {
        return Status::Failure(where +
                               ".property: expected one of color, alpha, localPosition, "
                               "localRotation, enabled, active");
    }
    const std::string property = j["property"].get<std::string>();
    const auto* found = std::find_if(std::begin(kProperties), std::end(kProperties),
                                     [&](const auto& p) { return property == p.first; });
    if (found == std::end(kProperties))
        return Status::Failure(where + ".property: unknown property \"" + property + "\"");
    curve.property = found->second;
    if (j.contains("component")) {
        if (!j["component"].is_string())
            return Status::Failure(where + ".component: expected a class name");
        curve.component = j["component"].get<std::string>();
    }
    if (NeedsComponent(curve.property) && curve.component.empty()) {
        return Status::Failure(where + ".component: the property \"" + property +
                               "\" needs a component class");
    }
    const int count = AnimationCurve::ValueCount(curve.property);
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        return Status::Failure(where + ".keys: expected a list of keys [time, value...]");
    }
    for (std::size_t k = 0; k < j["keys"].size(); ++k) {
        const nlohmann::json& key = j["keys"][k];
        const std::string at = where + ".keys[" + std::to_string(k) + "]";
        if (!key.is_array() || static_cast<int>(key.size()) != count + 1) {
            return Status::Failure(at + ": expected [time, " + std::to_string(count) +
                                   " value(s)]");
        }
        AnimationCurve::Key parsed;
        for (int i = 0; i <= count; ++i) {
            if (!key[i].is_number() || !std::isfinite(key[i].get<double>()))
                return Status::Failure(at + ": expected numbers");
            (i == 0 ? parsed.time : parsed.values[i - 1]) = key[i].get<float>();
        }
        if (!curve.keys.empty() && parsed.time < curve.keys.back().time) {
            return Status::Failure(at + ": key times must not go back");
        }
        curve.keys.push_back(parsed);
    }
    return Status::Success();
}
}  // namespace

int AnimationCurve::ValueCount(Property property) {
    switch (property) {
        case Property::Color:
            return 4;
        case Property::LocalPosition:
            return 2;
        default:
            return 1;
    }
}

std::array<float, 4> AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().values;
    if (time >= keys.back().time) return keys.back().values;
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (property == Property::Enabled || property == Property::Active) return a.values;
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1;
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return out;
}

Result<AnimationClip> AnimationClip::Parse(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) return Result<AnimationClip>::Failure(where + ": expected a clip object");
    AnimationClip clip;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "length" && it.key() != "loop" && it.key() != "curves") {
            return Result<AnimationClip>::Failure(where + ": unknown key \"" + it.key() + "\"");
        }
    }
    if (!j.contains("length") || !j["length"].is_number() || !(j["length"].get<double>() >= 0) ||
        !std::isfinite(j["length"].get<double>())) {
        return Result<AnimationClip>::Failure(where + ".length: expected seconds, 0 or more");
    }
    clip.length = j["length"].get<float>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean())
            return Result<AnimationClip>::Failure(where + ".loop: expected true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("curves")) {
        if (!j["curves"].is_array())
            return Result<AnimationClip>::Failure(where + ".curves: expected a list");
        for (std::size_t i = 0; i < j["curves"].size(); ++i) {
            AnimationCurve curve;
            if (Status s =
                    ParseCurve(j["curves"][i], where + ".curves[" + std::to_string(i) + "]", curve);
                !s) {
                return Result<AnimationClip>::Failure(s.Error());
            }
            clip.curves.push_back(std::move(curve));
        }
    }
    return clip;
}

void AnimationClip::Apply(SceneObject& root, float time) const {
    for (const AnimationCurve& curve : curves) {
        SceneObject* target = FindBelow(root, curve.path);
        if (!target) continue;
        const std::array<float, 4> v = curve.Evaluate(time);
        Component* component =
            curve.component.empty() ? nullptr : target->GetComponentByClassName(curve.component);
        switch (curve.property) {
            case Property::Color:
                if (Color* c = ColorOf(component)) *c = {v[0], v[1], v[2], v[3]};
                break;
            case Property::Alpha:
                if (Color* c = ColorOf(component)) c->a = v[0];
                break;
            case Property::LocalPosition:
                target->GetTransform().SetLocalPosition({v[0], v[1]});
                break;
            case Property::LocalRotation:
                target->GetTransform().SetLocalRotation(v[0]);
                break;
            case Property::Enabled:
                if (component) component->SetEnabled(v[0] >= 0.5f);
                break;
            case Property::Active:
                // The animated object itself stays on: switching it off would stop the animation.
                if (target != &root) target->SetActive(v[0] >= 0.5f);
                break;
        }
    }
}

}  // namespace platform
