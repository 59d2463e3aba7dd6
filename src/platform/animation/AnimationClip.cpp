/*
 * Reads animation clips from JSON and poses a tree of scene objects at a given clip time. Parsing
 * goes from the clip to its curves to their keys, and the key order it checks is what lets
 * evaluation find the right pair by binary search. Playing keeps no state: each call looks up the
 * targets by path again, evaluates the curves and writes the properties. The caller therefore owns
 * the clock and deals with length and looping before it calls.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/serialization/ObjectReader.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {
using Property = AnimationCurve::Property;

bool NeedsComponent(Property p) {
    return p == Property::Color || p == Property::Alpha || p == Property::Enabled;
}

// Walks the path one name at a time among direct children; the first child with a matching name
// wins. For "arm/hand" it looks for "arm" below root, then for "hand" below that. An empty path
// skips the loop and gives root, and a name that is not found gives null.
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

// A dynamic_cast of null gives null, so the caller may pass a missing component and simply gets no
// colour back.
Color* ColorOf(Component* c) {
    if (auto* g = dynamic_cast<Graphic*>(c)) return &g->color;
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
    return nullptr;
}

const char* NameOf(Property property) {
    for (const auto& [name, value] : EnumNames<Property>::kNames) {
        if (value == property) return name;
    }
    return "";
}

// With a count of 2, [0.5, 10, 20] must have three items: time becomes 0.5, values[0] 10 and
// values[1] 20. Values beyond the count stay 0.
Status ParseKey(const JsonValue& v, int count, AnimationCurve::Key& key) {
    if (!v.Json().is_array() || static_cast<int>(v.Json().size()) != count + 1) {
        return v.Expected("[time, " + std::to_string(count) + " value(s)]");
    }
    for (int i = 0; i <= count; ++i) {
        float& out = i == 0 ? key.time : key.values[static_cast<std::size_t>(i - 1)];
        if (Status s = FieldTraits<float>::Read(v.Item(static_cast<std::size_t>(i)), out); !s)
            return s;
    }
    return Status::Success();
}

Status ParseCurve(const JsonValue& v, AnimationCurve& curve) {
    ObjectReader r(v);
    r.Field("path", curve.path)
        .Required("property", curve.property)
        .Field("component", curve.component);
    // The property has to be known good from here on: it decides whether a component is required
    // and how many values each key must hold.
    if (!r.Ok()) return r.Finish();
    if (NeedsComponent(curve.property) && curve.component.empty()) {
        return v.MemberPlace("component")
            .Fail(std::string("the property \"") + NameOf(curve.property) +
                  "\" needs a component class");
    }
    const int count = AnimationCurve::ValueCount(curve.property);
    auto keys = r.TakeRequired("keys");
    if (!keys) return r.Finish();
    if (!keys->Json().is_array() || keys->Json().empty()) {
        return keys->Expected("a list of keys [time, value...]");
    }
    for (std::size_t k = 0; k < keys->Json().size(); ++k) {
        AnimationCurve::Key parsed;
        if (Status s = ParseKey(keys->Item(k), count, parsed); !s) return s;
        // Equal times are allowed and make a jump. With two keys at 1 s in mid-curve, values 0 and
        // 5, the curve runs towards 0 just before 1 s and starts from 5 at 1 s.
        if (!curve.keys.empty() && parsed.time < curve.keys.back().time) {
            return keys->Item(k).Fail("key times must not go back");
        }
        curve.keys.push_back(parsed);
    }
    return r.Finish();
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
    // The two returns above leave a time strictly between the first and last key, so next is
    // neither the beginning nor the end and both neighbours exist.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // A flag holds the earlier key's value until the next key's time; blending 1 to 0 would switch
    // it about halfway instead.
    if (property == Property::Enabled || property == Property::Active) return a.values;
    const float span = b.time - a.time;
    // Keys (1, 0) and (3, 10) at time 1.5 give t = 0.5 / 2 = 0.25, and so a value of 2.5.
    const float t = span > 0 ? (time - a.time) / span : 1;
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return out;
}

Result<AnimationClip> AnimationClip::Parse(const JsonValue& v) {
    AnimationClip clip;
    ObjectReader r(v);
    r.Required("length", clip.length, NumberRange::AtLeast(0)).Field("loop", clip.loop);
    if (auto curves = r.Take("curves")) {
        if (!curves->Json().is_array()) r.Check(curves->Expected("a list"));
        // r.Ok() is tested before each curve, so a recorded error ends the reading and the
        // half-filled clip is not returned.
        for (std::size_t i = 0; r.Ok() && i < curves->Json().size(); ++i) {
            AnimationCurve curve;
            r.Check(ParseCurve(curves->Item(i), curve));
            clip.curves.push_back(std::move(curve));
        }
    }
    if (Status s = r.Finish(); !s) return Result<AnimationClip>::Failure(s.Error());
    return clip;
}

// Curves are written in list order, so the later of two curves on one property wins. A colour
// curve writes all four channels and so also replaces the alpha set by an earlier alpha curve.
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
