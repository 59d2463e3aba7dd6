#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace platform {

// How one field type is read from a scene file, copied and re-pointed. Specialise it for any
// type a component wants to expose (later modules add clips, sprites and the like).
template <typename T, typename Enable = void>
struct FieldTraits;

// Names for an enumeration's values in scene files; specialise with
// `static constexpr std::pair<const char*, E> kNames[] = {...}`.
template <typename E>
struct EnumNames;

namespace fields {
Status Expected(const char* what, const nlohmann::json& got);
Status ReadFloat(const nlohmann::json& j, float& out);
Status ReadInt(const nlohmann::json& j, int& out);
Status ReadVector(const nlohmann::json& j, float* out, int count, const char* what);
Status ReadColor(const nlohmann::json& j, Color& out);
Status ReadReference(const nlohmann::json& j, std::string& path, std::string& className);
}  // namespace fields

template <>
struct FieldTraits<float> {
    static std::string TypeName() { return "number"; }
    static Status Read(const nlohmann::json& j, float& out, LoadContext&) {
        return fields::ReadFloat(j, out);
    }
};

template <>
struct FieldTraits<int> {
    static std::string TypeName() { return "integer"; }
    static Status Read(const nlohmann::json& j, int& out, LoadContext&) {
        return fields::ReadInt(j, out);
    }
};

template <>
struct FieldTraits<bool> {
    static std::string TypeName() { return "flag"; }
    static Status Read(const nlohmann::json& j, bool& out, LoadContext&) {
        if (!j.is_boolean()) return fields::Expected("true or false", j);
        out = j.get<bool>();
        return Status::Success();
    }
};

template <>
struct FieldTraits<std::string> {
    static std::string TypeName() { return "text"; }
    static Status Read(const nlohmann::json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) return fields::Expected("a text", j);
        out = j.get<std::string>();
        return Status::Success();
    }
};

template <>
struct FieldTraits<Vector2> {
    static std::string TypeName() { return "2D vector"; }
    static Status Read(const nlohmann::json& j, Vector2& out, LoadContext&) {
        return fields::ReadVector(j, &out.x, 2, "a 2D vector [x, y]");
    }
};

template <>
struct FieldTraits<Vector3> {
    static std::string TypeName() { return "3D vector"; }
    static Status Read(const nlohmann::json& j, Vector3& out, LoadContext&) {
        return fields::ReadVector(j, &out.x, 3, "a 3D vector [x, y, z]");
    }
};

template <>
struct FieldTraits<Color> {
    static std::string TypeName() { return "colour"; }
    static Status Read(const nlohmann::json& j, Color& out, LoadContext&) {
        return fields::ReadColor(j, out);
    }
};

template <>
struct FieldTraits<LayerMask> {
    static std::string TypeName() { return "layer mask"; }
    static Status Read(const nlohmann::json& j, LayerMask& out, LoadContext&);
};

template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return "enumeration"; }
    static Status Read(const nlohmann::json& j, E& out, LoadContext&) {
        if constexpr (requires { EnumNames<E>::kNames; }) {
            if (j.is_string()) {
                for (const auto& [name, value] : EnumNames<E>::kNames) {
                    if (j.get<std::string>() == name) {
                        out = value;
                        return Status::Success();
                    }
                }
                return Status::Failure("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        int v = 0;
        if (Status s = fields::ReadInt(j, v); !s)
            return fields::Expected("an enumeration value", j);
        out = static_cast<E>(v);
        return Status::Success();
    }
};

template <>
struct FieldTraits<SceneObject*> {
    static std::string TypeName() { return "object reference"; }
    static constexpr bool kHasReferences = true;
    static Status Read(const nlohmann::json& j, SceneObject*& out, LoadContext& ctx);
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
    static Status Read(const nlohmann::json& j, T*& out, LoadContext& ctx) {
        out = nullptr;
        if (j.is_null()) return Status::Success();
        std::string path;
        std::string className;
        if (Status s = fields::ReadReference(j, path, className); !s) return s;
        T** target = &out;
        LoadContext* context = &ctx;
        const std::string where = ctx.where;
        SceneObject* self = ctx.self;
        ctx.fixups.push_back([=]() -> Status {
            LoadContext local{context->scene, self, where, {}};
            SceneObject* o = local.Resolve(path);
            if (!o) return Status::Failure(where + ": no object \"" + path + "\"");
            for (const auto& c : o->Components()) {
                if (!className.empty() && !c->Class().IsA(className)) continue;
                if (T* t = dynamic_cast<T*>(c.get())) {
                    *target = t;
                    return Status::Success();
                }
            }
            return Status::Failure(
                where + ": object \"" + path + "\" has no " +
                (className.empty() ? std::string("matching component") : className));
        });
        return Status::Success();
    }
    static void Remap(T*& p, const RemapTable& table) {
        if (!p) return;
        auto it = table.components.find(dynamic_cast<const void*>(p));
        if (it != table.components.end()) p = dynamic_cast<T*>(it->second);
    }
};

template <typename T>
struct FieldTraits<std::vector<T>> {
    static std::string TypeName() { return "list of " + FieldTraits<T>::TypeName(); }
    static constexpr bool kHasReferences = requires { FieldTraits<T>::kHasReferences; };
    static Status Read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return fields::Expected("a list", j);
        out.clear();
        out.resize(j.size());
        const std::string where = ctx.where;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.where = where + "[" + std::to_string(i) + "]";
            if (Status s = FieldTraits<T>::Read(j[i], out[i], ctx); !s) {
                ctx.where = where;
                return Status::Failure("[" + std::to_string(i) + "]: " + s.Error());
            }
        }
        ctx.where = where;
        return Status::Success();
    }
    static void Remap(std::vector<T>& list, const RemapTable& table) {
        if constexpr (requires { FieldTraits<T>::kHasReferences; }) {
            for (T& item : list) FieldTraits<T>::Remap(item, table);
        }
    }
};

}  // namespace platform
