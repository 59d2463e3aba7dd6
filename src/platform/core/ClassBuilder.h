#pragma once

#include <string>
#include <type_traits>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"

namespace platform {

// Collects the scene fields and event operations of component class T. Used once per class,
// in its static `Describe`.
template <typename T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // Takes over the fields and operations of a base component class.
    template <typename B>
    void Inherit();

    template <typename M>
    void Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = FieldTraits<M>::TypeName();
        f.read = [member](Component& c, const JsonValue& v) {
            return FieldTraits<M>::Read(v, static_cast<T&>(c).*member);
        };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (requires { FieldTraits<M>::kHasReferences; }) {
            if constexpr (FieldTraits<M>::kHasReferences) {
                f.remap = [member](Component& c, const RemapTable& table) {
                    FieldTraits<M>::Remap(static_cast<T&>(c).*member, table);
                };
            }
        }
        info_.fields.push_back(std::move(f));
    }

    // A number, or a vector or list of vectors whose every coordinate, must keep within
    // `range`: what the scene hands to the physics, particle, sound and drawing libraries is
    // refused at load when those would not take it (Box2D asserts on a box of 1e30).
    template <typename M>
    void Field(const char* name, M T::*member, NumberRange range) {
        Field(name, member);
        info_.fields.back().read = [member, range](Component& c, const JsonValue& v) {
            M value = static_cast<T&>(c).*member;
            if (Status s = FieldTraits<M>::Read(v, value); !s) return s;
            if (!WithinRange(value, range)) {
                const char* kind = std::is_integral_v<M> ? "an integer " : "a number ";
                return v.Expected(kind + range.Describe());
            }
            static_cast<T&>(c).*member = value;
            return Status::Success();
        };
    }

    // A text field naming a scene: a scene file that sets it to a name the scene list does not
    // hold is refused as it loads, so a misnamed exit is found before anyone plays to it.
    // Empty is allowed (no scene named yet).
    void SceneName(const char* name, std::string T::*member) {
        Field(name, member);
        FieldInfo& f = info_.fields.back();
        f.type = "scene name";
        f.read = [member](Component& c, const JsonValue& v) {
            return ReadSceneName(v, static_cast<T&>(c).*member);
        };
    }

    void Operation(const char* name, void (T::*fn)()) {
        Add(name, ArgumentKind::None,
            [fn](Component& c, const EventArgument&) { (static_cast<T&>(c).*fn)(); });
    }
    void Operation(const char* name, void (T::*fn)(bool)) {
        Add(name, ArgumentKind::Bool,
            [fn](Component& c, const EventArgument& a) { (static_cast<T&>(c).*fn)(a.flag); });
    }
    void Operation(const char* name, void (T::*fn)(int)) {
        Add(name, ArgumentKind::Int,
            [fn](Component& c, const EventArgument& a) { (static_cast<T&>(c).*fn)(a.integer); });
    }
    void Operation(const char* name, void (T::*fn)(float)) {
        Add(name, ArgumentKind::Float,
            [fn](Component& c, const EventArgument& a) { (static_cast<T&>(c).*fn)(a.number); });
    }
    void Operation(const char* name, void (T::*fn)(std::string)) {
        Add(name, ArgumentKind::Text,
            [fn](Component& c, const EventArgument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }
    void Operation(const char* name, void (T::*fn)(const std::string&)) {
        Add(name, ArgumentKind::Text,
            [fn](Component& c, const EventArgument& a) { (static_cast<T&>(c).*fn)(a.text); });
    }

  private:
    void Add(const char* name, ArgumentKind kind,
             std::function<void(Component&, const EventArgument&)> invoke) {
        info_.operations.push_back({name, kind, std::move(invoke)});
    }
    ClassInfo& info_;
};

}  // namespace platform
