/*
 * Keeps an object's parent, active state and components in step, and runs the hooks that a change
 * calls for. Each object caches whether it and its whole parent chain are active. SetActive
 * refreshes that flag down the tree, and SetParent compares it before and after the move. Only in
 * a live scene does a change then reach HierarchyActivated or HierarchyDeactivated, which visit
 * this object's components before its children.
 */
#include "platform/core/SceneObject.h"

#include <cassert>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name, int instanceId)
    : scene_(scene), name_(std::move(name)), instanceId_(instanceId), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // Keeps the low five bits instead of clamping: 32 becomes 0 and -1 becomes 31.
    layer_ = layer & 31;
}

SceneObject* SceneObject::Parent() const {
    return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    // An object is bound to its scene for life by reference, so a parent from another scene is
    // ignored.
    if (parent && &parent->scene_ != &scene_) return;
    const bool wasActive = ActiveInHierarchy();
    const bool wasRoot = Parent() == nullptr;
    transform_.SetParent(parent ? &parent->transform_ : nullptr, keepWorld);
    // The root list changes only if the transform really took the new parent. An object that was a
    // root and stays one matches neither case, so it is not listed twice.
    if (Parent() == parent) {
        if (wasRoot && parent) scene_.DetachRoot(*this);
        if (!wasRoot && !parent) {
            scene_.roots_.push_back(this);
            HierarchyChanged();
        }
    }
    const bool isActive = ActiveInHierarchy();
    if (scene_.IsLive() && wasActive != isActive) {
        if (isActive)
            HierarchyActivated();
        else
            HierarchyDeactivated();
    }
}

std::string SceneObject::Path() const {
    const SceneObject* p = Parent();
    return p ? p->Path() + "/" + name_ : name_;
}

void SceneObject::RefreshActiveInHierarchy() {
    const SceneObject* parent = Parent();
    const bool active = activeSelf_ && (!parent || parent->activeInHierarchy_);
    // The objects below agree with this one's old value, so they change only if it did.
    if (active == activeInHierarchy_) return;
    // Set before the recursion, because each child works out its own flag from this one.
    activeInHierarchy_ = active;
    HierarchyChanged();
    for (Transform* child : transform_.Children()) child->Owner().RefreshActiveInHierarchy();
}

void SceneObject::HierarchyChanged() {
    scene_.HierarchyChanged();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    const bool isActive = ActiveInHierarchy();
    // An object marked for destruction still gets its flags updated, but no hooks run for it.
    if (!scene_.IsLive() || wasActive == isActive || destroyRequested_) return;
    if (isActive)
        HierarchyActivated();
    else
        HierarchyDeactivated();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    // Only the class's own registration knows which hooks a component of a base type overrides.
    const Component& added = *component;
    const ClassInfo* info = ComponentRegistry::FindByType(typeid(added));
    // An unregistered class gets every frame hook, so none it overrides is missed.
    return Attach(std::move(component), info ? info->hooks : kAllFrameHooks);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    Component* c = component.get();
    c->object_ = this;
    c->class_ = ComponentRegistry::FindByType(typeid(*c));
    c->instanceId_ = Scene::NextInstanceId();
    c->hooks_ = static_cast<std::uint8_t>(hooks);
    components_.push_back(std::move(component));
    HierarchyChanged();
    // The owner, class, instance number and hook bits are set by now, before the scene or any hook
    // sees the component.
    scene_.AddToWalks(*c);
    if (scene_.IsLive() && ActiveInHierarchy() && !destroyRequested_) ActivateComponent(*c);
    return c;
}

Component* SceneObject::GetComponentByClassName(const std::string& className) const {
    for (const auto& c : components_) {
        // Climbs the registered base classes, so a base's name finds a derived component. An
        // unregistered component has no class entry and never matches.
        for (const ClassInfo* k = c->class_; k; k = k->base) {
            if (k->name == className) return c.get();
        }
    }
    return nullptr;
}

void SceneObject::CollectInChildren(std::vector<SceneObject*>& out, bool includeInactive) const {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is left
    // out.
    if (!includeInactive && !ActiveInHierarchy()) return;
    out.push_back(const_cast<SceneObject*>(this));
    for (Transform* child : transform_.Children()) {
        child->Owner().CollectInChildren(out, includeInactive);
    }
}

void SceneObject::ActivateComponent(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Awake runs even on a disabled component, and may itself disable or destroy it or switch the
    // object off, so all three are checked afterwards.
    if (c.enabled_ && !c.destroyed_ && ActiveInHierarchy()) {
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            scene_.startQueue_.push_back(&c);
        }
    }
}

void SceneObject::HierarchyActivated() {
    // Hooks may add components or change activity; walk by index and re-check.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!ActiveInHierarchy()) return;
        ActivateComponent(*components_[i]);
    }
    // A copy, since hooks may change the child list during the loop.
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        SceneObject& o = child->Owner();
        if (o.activeSelf_ && ActiveInHierarchy()) o.HierarchyActivated();
    }
}

void SceneObject::HierarchyDeactivated() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // OnDisable goes only to components that have woken and are enabled, while sequences are
        // stopped on disabled ones too.
        if (c.awoken_ && c.enabled_) c.OnDisable();
        c.StopAllSequences();
    }
    const std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) {
        SceneObject& o = child->Owner();
        if (o.activeSelf_) o.HierarchyDeactivated();
    }
}

}  // namespace platform
