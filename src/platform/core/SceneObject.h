#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

// A named thing in a scene with a transform and an ordered list of components. Created and
// destroyed only through its Scene; destruction takes effect at the end of the frame.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name, int instanceId);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int InstanceId() const { return instanceId_; }
    // Layer 0 to 31.
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    Scene& GetScene() const { return scene_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // Path from the scene root, names joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every parent up the chain (kept up to date on activation and parent
    // changes, as the frame asks it of every component).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable and queues Start; deactivation runs
    // OnDisable and stops the sequences of every component below.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyRequested_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Lookups by class or by interface (any base class), in component order.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only on request.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    Component* GetComponentByClassName(const std::string& className) const;

  private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    // Adds a component whose class overrides the frame hooks `hooks` (ComponentHook bits).
    Component* Attach(std::unique_ptr<Component> component, unsigned hooks);
    // After this object's own flag or its parent changed: brings the cached flag of it and the
    // objects below it in line.
    void RefreshActiveInHierarchy();
    // Its scene's objects, their components, parents or activity changed.
    void HierarchyChanged();
    void CollectInChildren(std::vector<SceneObject*>& out, bool includeInactive) const;
    void HierarchyActivated();
    void HierarchyDeactivated();
    void ActivateComponent(Component& c);

    Scene& scene_;
    std::string name_;
    int instanceId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), OverriddenHooks<T>());
    return raw;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectInChildren(objects, includeInactive);
    for (SceneObject* o : objects) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectInChildren(objects, includeInactive);
    std::vector<T*> out;
    for (SceneObject* o : objects) {
        for (const auto& c : o->components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent()) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace platform

#include "platform/core/Component.h"
