#pragma once

#include <type_traits>

namespace platform {

class Component;

// The hooks the frame calls on every component that has them, one bit each. A component is
// put in the frame's list of a hook only when its class overrides it, so the frame does not
// visit thousands of components to call empty functions.
enum ComponentHook : unsigned {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

namespace detail {
// True when `&T::Hook` names Component's own hook: no class between T and Component declares
// it. A hook declared out of reach (private or protected in T) cannot be named here and so
// counts as overridden, which only costs a visit.
template <typename T>
constexpr bool InheritsFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
};
template <typename T>
constexpr bool InheritsUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
};
template <typename T>
constexpr bool InheritsLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
};
}  // namespace detail

// The frame hooks class T overrides.
template <typename T>
constexpr unsigned OverriddenHooks() {
    unsigned hooks = 0;
    if (!detail::InheritsFixedUpdate<T>) hooks |= kFixedUpdateHook;
    if (!detail::InheritsUpdate<T>) hooks |= kUpdateHook;
    if (!detail::InheritsLateUpdate<T>) hooks |= kLateUpdateHook;
    return hooks;
}

}  // namespace platform
