#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceScheduler.h"

namespace platform {

// All the objects of one loaded scene. Owns them; destruction requested during a frame takes
// effect at the end of it.
class Scene {
  public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }

    // A new, active, empty object; under `parent` when given. It is active in the hierarchy
    // once the scene is live (immediately for a live scene).
    SceneObject& CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // A copy of `original` and everything below it as a child of `parent` (a root when null),
    // with the same field values; references inside the copied tree point into the copy.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // At the end of the frame: OnDisable, OnDestroy for the object and its children, then gone.
    void Destroy(SceneObject& object);

    const std::vector<SceneObject*>& Roots() const { return roots_; }
    // Finds by path from the root ("Canvas/Hud/Timer"); inactive objects included.
    SceneObject* Find(const std::string& path) const;
    SceneObject* FindByInstanceId(int instanceId) const;
    // Every component of the class or interface in the scene, inactive objects on request, in
    // the order of the hierarchy. The scene keeps what it found until its objects, their
    // components, parents or activity change, as several passes of a frame ask the same.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const;

    bool IsLive() const { return live_; }
    // Each active and enabled component in creation order, by the engine's walk rule: those
    // there when the walk began (see Engine).
    void ForEachActiveComponent(const std::function<void(Component&)>& fn) const;
    // Every object, in creation order; destroyed ones until the end of the frame.
    void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  private:
    // Creation, activation and destruction go through these; the frame is the engine's.
    friend class SceneObject;
    friend class Engine;
    friend class SequenceScheduler;

    static int NextInstanceId();
    // Runs Awake / OnEnable on the active roots; from then on new objects activate at once.
    void GoLive();
    // Runs OnDisable and OnDestroy for everything; used when the scene is replaced.
    void Teardown();
    void FlushDestroyed();
    // A new component joins the walk over all components and those of the hooks it overrides.
    void AddToWalks(Component& c);
    // Components that need their Start; the engine drains it before frame hooks.
    std::vector<Component*> TakeStartQueue();
    void DestroyNow(SceneObject& object);
    // The ending of the components of `objects`, for a destroyed object and for a whole scene:
    // each stops its sequences and hears OnDestroy (once, and only if it had woken).
    void EndComponents(const std::vector<SceneObject*>& objects);
    void DetachRoot(SceneObject& object);
    // What FindComponents found before no longer holds.
    void HierarchyChanged() { ++hierarchy_; }

    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::unordered_map<int, SceneObject*> byId_;
    std::vector<SceneObject*> pendingDestroy_;
    // Every component, and those overriding each frame hook, in creation order.
    ComponentList components_;
    ComponentList fixedUpdates_;
    ComponentList updates_;
    ComponentList lateUpdates_;
    SequenceScheduler scheduler_;
    std::vector<Component*> startQueue_;
    bool componentsDirty_ = false;
    // Bumped by every change that can change what FindComponents finds.
    std::uint64_t hierarchy_ = 1;
    struct Found {
        std::uint64_t hierarchy = 0;
        // The components as the pointers of the type they were found as.
        std::vector<void*> components;
    };
    // By type: one map for searches that leave inactive objects out, one for those that take
    // them in.
    mutable std::unordered_map<std::type_index, Found> found_[2];
};

template <typename T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    Found& found = found_[includeInactive ? 1 : 0][std::type_index(typeid(T))];
    if (found.hierarchy != hierarchy_) {
        found.components.clear();
        for (SceneObject* root : roots_) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                found.components.push_back(t);
        }
        found.hierarchy = hierarchy_;
    }
    std::vector<T*> out;
    out.reserve(found.components.size());
    for (void* c : found.components) out.push_back(static_cast<T*>(c));
    return out;
}

template <typename T>
T* Scene::FindComponent(bool includeInactive) const {
    for (SceneObject* root : roots_) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

}  // namespace platform
