#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/ClassBuilder.h"
#include "platform/core/ClassInfo.h"

namespace platform {

// Every component class the scene files may name. A class declares its fields and operations
// in a static `Describe(ClassBuilder<T>&)` next to its definition; each source folder lists its
// classes in one registration function, and the program calls those before loading a scene.
// Registration is explicit so that a plain static link keeps every class.
class ComponentRegistry {
  public:
    template <typename T>
    static ClassInfo& Info();
    template <typename T>
    static bool Register(const char* name);

    static const ClassInfo* FindByName(const std::string& name);
    static const ClassInfo* FindByType(const std::type_info& type);
    static std::vector<const ClassInfo*> All();

  private:
    static std::map<std::type_index, std::unique_ptr<ClassInfo>>& ByType();
    static std::map<std::string, const ClassInfo*>& ByName();
};

template <typename T>
ClassInfo& ComponentRegistry::Info() {
    auto& byType = ByType();
    auto it = byType.find(typeid(T));
    if (it != byType.end()) return *it->second;
    auto info = std::make_unique<ClassInfo>();
    ClassInfo& ref = *info;
    byType.emplace(typeid(T), std::move(info));
    ref.hooks = OverriddenHooks<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        ref.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (requires(ClassBuilder<T> & b) { T::Describe(b); }) {
        ClassBuilder<T> builder(ref);
        T::Describe(builder);
    }
    return ref;
}

template <typename T>
bool ComponentRegistry::Register(const char* name) {
    ClassInfo& info = Info<T>();
    info.name = name;
    ByName()[name] = &info;
    return true;
}

}  // namespace platform

template <typename T>
template <typename B>
void platform::ClassBuilder<T>::Inherit() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &ComponentRegistry::Info<B>();
}
