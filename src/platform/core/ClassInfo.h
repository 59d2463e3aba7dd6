#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Result.h"

namespace platform {

class Component;
class SceneObject;
class JsonValue;

// Old-to-new pointers when a tree of objects is copied, keyed by the most-derived address.
struct RemapTable {
    std::unordered_map<const void*, SceneObject*> objects;
    std::unordered_map<const void*, Component*> components;
};

enum class ArgumentKind { None, Bool, Int, Float, Text };

// The one constant argument a scene event listener may pass.
struct EventArgument {
    ArgumentKind kind = ArgumentKind::None;
    bool flag = false;
    int integer = 0;
    float number = 0;
    std::string text;
};

// One public field of a component class as scenes set it.
struct FieldInfo {
    std::string name;
    std::string type;
    // Reads the field's value from a scene file.
    std::function<Status(Component&, const JsonValue&)> read;
    std::function<void(const Component& from, Component& to)> copy;
    // Present for fields that hold references into the scene.
    std::function<void(Component&, const RemapTable&)> remap;
};

// One operation a scene event may call.
struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component&, const EventArgument&)> invoke;
};

// Everything the loader, the tests and an inspector know about a component class.
struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    // Empty for abstract classes.
    std::function<std::unique_ptr<Component>()> create;
    // The frame hooks the class overrides (ComponentHook bits).
    unsigned hooks = kAllFrameHooks;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Base class fields first, in declared order.
    std::vector<FieldInfo> AllFields() const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const OperationInfo* FindOperation(const std::string& operationName) const;
    bool IsA(const std::string& className) const;
};

}  // namespace platform
