#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/FieldTraits.h"

namespace platform {

// One listener of a scene-configured event: call `operation` of the `className` component on
// `target`, with at most one constant argument. The class "SceneObject" stands for the target
// object itself, whose one operation is "SetActive" (true or false).
struct EventListener {
    std::string targetPath;
    std::string className;
    std::string operation;
    EventArgument argument;
    SceneObject* target = nullptr;
    int targetId = 0;
};

// An ordered list of listeners set in the scene, plus listeners added by code after them.
class SceneEvent {
  public:
    // Calls every listener in order. A listener whose target is gone or lacks the component
    // is skipped with a log line.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { runtime_.push_back(std::move(listener)); }

    std::vector<EventListener> listeners;

  private:
    std::vector<std::function<void()>> runtime_;
};

template <>
struct FieldTraits<SceneEvent> {
    static std::string TypeName() { return "event"; }
    static constexpr bool kHasReferences = true;
    static Status Read(const JsonValue& v, SceneEvent& out);
    static void Remap(SceneEvent& e, const RemapTable& table);
};

}  // namespace platform
