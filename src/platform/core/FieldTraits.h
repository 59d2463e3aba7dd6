#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneReference.h"
#include "platform/serialization/FieldTraits.h"
#include "platform/serialization/ObjectReader.h"

namespace platform {

// FieldTraits of the values scene files hold, beside the plain ones of
// platform/serialization/FieldTraits.h. A type that holds references into the scene also says
// `kHasReferences` and gives `Remap`, which re-points a copy of a tree of objects.

template <>
struct FieldTraits<Vector2> {
    static std::string TypeName() { return "2D vector"; }
    static Status Read(const JsonValue& v, Vector2& out);
};

template <>
struct FieldTraits<Vector3> {
    static std::string TypeName() { return "3D vector"; }
    static Status Read(const JsonValue& v, Vector3& out);
};

// [r, g, b], [r, g, b, a] or "#rrggbb", "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static std::string TypeName() { return "colour"; }
    static Status Read(const JsonValue& v, Color& out);
};

// A 32-bit mask or a list of layers 0 to 31.
template <>
struct FieldTraits<LayerMask> {
    static std::string TypeName() { return "layer mask"; }
    static Status Read(const JsonValue& v, LayerMask& out);
};

// A scene name, which the scene list being loaded against must hold unless it is empty.
Status ReadSceneName(const JsonValue& v, std::string& out);

// Whether a number, or every coordinate of a vector or list of vectors, is inside `range`.
inline bool WithinRange(float v, const NumberRange& range) {
    return range.ContainsFloat(v);
}
inline bool WithinRange(int v, const NumberRange& range) {
    return range.Contains(v);
}
inline bool WithinRange(Vector2 v, const NumberRange& range) {
    return range.ContainsFloat(v.x) && range.ContainsFloat(v.y);
}
inline bool WithinRange(const std::vector<Vector2>& points, const NumberRange& range) {
    for (const Vector2& p : points) {
        if (!WithinRange(p, range)) return false;
    }
    return true;
}

template <>
struct FieldTraits<SceneObject*> {
    static std::string TypeName() { return "object reference"; }
    static constexpr bool kHasReferences = true;
    static Status Read(const JsonValue& v, SceneObject*& out);
    static void Remap(SceneObject*& p, const RemapTable& table) {
        if (!p) return;
        auto it = table.objects.find(p);
        if (it != table.objects.end()) p = it->second;
    }
};

// A reference to a component (or an interface a component implements) on a scene object.
template <typename T>
struct FieldTraits<T*,
                   std::enable_if_t<std::is_polymorphic_v<T> && !std::is_same_v<T, SceneObject>>> {
    static std::string TypeName() { return "component reference"; }
    static constexpr bool kHasReferences = true;
    static Status Read(const JsonValue& v, T*& out) {
        out = nullptr;
        if (v.Json().is_null()) return Status::Success();
        SceneReference ref;
        if (Status s = SceneReference::Read(v, ref); !s) return s;
        LoadContext& ctx = LoadContext::Of(v);
        T** target = &out;
        SceneObject* self = ctx.self;
        const JsonPlace place = v.Place();
        ctx.fixups.push_back([&ctx, target, self, place, ref]() -> Status {
            SceneObject* o = ctx.Resolve(ref.path, self);
            if (!o) return place.Fail("no object \"" + ref.path + "\"");
            for (const auto& c : o->Components()) {
                if (!ref.className.empty() && !c->Class().IsA(ref.className)) continue;
                if (T* t = dynamic_cast<T*>(c.get())) {
                    *target = t;
                    return Status::Success();
                }
            }
            return place.Fail(
                "object \"" + ref.path + "\" has no " +
                (ref.className.empty() ? std::string("matching component") : ref.className));
        });
        return Status::Success();
    }
    static void Remap(T*& p, const RemapTable& table) {
        if (!p) return;
        auto it = table.components.find(dynamic_cast<const void*>(p));
        if (it != table.components.end()) p = dynamic_cast<T*>(it->second);
    }
};

}  // namespace platform
