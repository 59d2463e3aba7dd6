/*
 * Owns a scene's objects and carries them from creation or copying through activation to
 * destruction. Destroy only marks a subtree and queues its top; FlushDestroyed later runs the
 * ending hooks, unlinks the objects and frees them. The walk lists, the id map and the start queue
 * hold plain pointers, so an object's entries must leave them before it is freed. GoLive starts
 * the activation hooks from the roots, and Teardown ends the components but leaves the freeing to
 * the destructor.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"

namespace platform {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Children refer to their parents' transforms; drop the links before freeing.
    for (auto& o : objects_) o->components_.clear();
}

namespace {
// Instance numbers seed the emitters' random numbers, so each run counts from 1.
struct InstanceCounter {
    int next = 1;
};
}  // namespace

int Scene::NextInstanceId() {
    return Services::Get<InstanceCounter>().next++;
}

// The scene owns the object through `objects_`; the returned reference holds until the object is
// destroyed.
SceneObject& Scene::CreateObject(const std::string& name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, name, NextInstanceId()));
    SceneObject& o = *objects_.back();
    byId_[o.InstanceId()] = &o;
    // A parent from another scene is ignored and the object becomes a root here.
    if (parent && &parent->GetScene() == this) {
        o.GetTransform().SetParent(&parent->GetTransform(), false);
    } else {
        roots_.push_back(&o);
    }
    HierarchyChanged();
    // An empty object has no hooks to run; components added later activate themselves.
    return o;
}

namespace {

// Copies an object, its components and then its children, noting in `map` which copy stands for
// which original. Copied reference fields still point into the original tree until Instantiate
// remaps them.
void CloneTree(Scene& scene, const SceneObject& from, SceneObject* parent, RemapTable& map,
               std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject& to = scene.CreateObject(from.Name(), parent);
    map.objects[&from] = &to;
    to.SetLayer(from.Layer());
    Transform& t = to.GetTransform();
    t.SetLocalPosition(from.GetTransform().LocalPosition());
    t.SetLocalRotation(from.GetTransform().LocalRotation());
    t.SetLocalScale(from.GetTransform().LocalScale());
    // The copy is built inactive so no hook runs before its fields are set.
    to.SetActive(false);
    for (const auto& c : from.Components()) {
        // A component whose class has no create function is left out of the copy, so references to
        // it find no entry in the map and keep pointing at the original.
        if (!c->Class().create) continue;
        std::unique_ptr<Component> copy = c->Class().create();
        for (const FieldInfo& f : c->Class().AllFields()) f.copy(*c, *copy);
        Component* raw = to.AddComponent(std::move(copy));
        raw->SetEnabled(c->Enabled());
        // The cast to void gives the address of the complete object, so a reference held through
        // an interface pointer finds the same key.
        map.components[dynamic_cast<const void*>(c.get())] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : from.GetTransform().Children()) {
        CloneTree(scene, child->Owner(), &to, map, pairs);
    }
}

// Matches children by index, which relies on CloneTree having created them in the original's
// order.
void RestoreActive(const SceneObject& from, SceneObject& to) {
    const auto& a = from.GetTransform().Children();
    const auto& b = to.GetTransform().Children();
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        RestoreActive(a[i]->Owner(), b[i]->Owner());
    }
    if (&to != &from) to.SetActive(from.ActiveSelf());
}

}  // namespace

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    RemapTable map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CloneTree(*this, original, parent, map, pairs);
    SceneObject& root = *map.objects[&original];
    // Remapping waits until the whole tree is cloned, because a field may refer to an object
    // copied after it. References to things outside the tree have no entry and stay shared with
    // the original. OnValidate sees its own component remapped, but components later in the list
    // may still point at originals.
    for (auto& [from, to] : pairs) {
        (void)from;
        for (const FieldInfo& f : to->Class().AllFields()) {
            if (f.remap) f.remap(*to, map);
        }
        to->OnValidate();
    }
    // Children first, so activating the root wakes the whole copy in one pass.
    RestoreActive(original, root);
    return root;
}

// Marks the whole subtree at once, so lookups by path or id stop finding it in the same frame,
// while the memory stays valid until the flush. Repeated requests do nothing.
void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    pendingDestroy_.push_back(&object);
    std::vector<SceneObject*> below;
    object.CollectInChildren(below, true);
    for (SceneObject* o : below) o->destroyRequested_ = true;
}

// Takes the first living match at each level and does not back up: with two roots named A, "A/B"
// searches only the first one's children. An empty path looks for a root with an empty name.
SceneObject* Scene::Find(const std::string& path) const {
    std::size_t start = 0;
    const std::vector<Transform*>* level = nullptr;
    SceneObject* current = nullptr;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        if (!level) {
            for (SceneObject* r : roots_) {
                if (r->Name() == part && !r->destroyRequested_) {
                    next = r;
                    break;
                }
            }
        } else {
            for (Transform* c : *level) {
                if (c->Owner().Name() == part && !c->Owner().destroyRequested_) {
                    next = &c->Owner();
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
        level = &current->GetTransform().Children();
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current;
}

// Marked objects stay in the map until they are freed, so they are filtered out here.
SceneObject* Scene::FindByInstanceId(int instanceId) const {
    auto it = byId_.find(instanceId);
    return it == byId_.end() || it->second->destroyRequested_ ? nullptr : it->second;
}

// A component joins the general list and only the lists of hooks it has, so the frame's hook walks
// need not visit the others. A new list added here also needs its Remove in DestroyNow and its
// Compact in FlushDestroyed.
void Scene::AddToWalks(Component& c) {
    components_.Add(c);
    if (c.hooks_ & kFixedUpdateHook) fixedUpdates_.Add(c);
    if (c.hooks_ & kUpdateHook) updates_.Add(c);
    if (c.hooks_ & kLateUpdateHook) lateUpdates_.Add(c);
}

// Activity is tested as the walk reaches each component, so one that an earlier call switched off
// is skipped.
void Scene::ForEachActiveComponent(const std::function<void(Component&)>& fn) const {
    components_.Walk([&fn](Component& c) {
        if (c.IsActiveAndEnabled()) fn(c);
    });
}

// Includes inactive objects and those marked for destruction. `fn` must not create or free
// objects, since that would change the vector being walked.
void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
    for (const auto& o : objects_) fn(*o);
}

std::vector<Component*> Scene::TakeStartQueue() {
    std::vector<Component*> queue;
    // Swapping leaves an empty queue for components enabled while the caller runs this batch; the
    // caller takes batches until one comes back empty.
    queue.swap(startQueue_);
    for (Component* c : queue) c->startQueued_ = false;
    return queue;
}

void Scene::GoLive() {
    if (live_) return;
    live_ = true;
    // Walks a copy, because activation hooks may create roots and so change `roots_`.
    const std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots) {
        if (r->activeSelf_ && !r->destroyRequested_) r->HierarchyActivated();
    }
}

void Scene::DetachRoot(SceneObject& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    HierarchyChanged();
}

// Stops each component's sequences and marks it destroyed. OnDestroy runs once at most, and only
// for components that had awoken.
void Scene::EndComponents(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        // By index: OnDestroy may add a component to its object, and that one ends too.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            // The plain pointer stays good if OnDestroy adds a component: the vector may move its
            // owning pointers, but not the components themselves.
            Component* c = o->components_[i].get();
            c->StopAllSequences();
            // Marked first: OnDestroy may reach back into what is going.
            const bool tell = c->awoken_ && !c->destroyed_;
            c->destroyed_ = true;
            if (tell) c->OnDestroy();
        }
    }
}

// The order matters: deactivation and OnDestroy run while the tree is still linked, then every
// pointer to the subtree is dropped, and only then is memory freed.
void Scene::DestroyNow(SceneObject& object) {
    if (live_ && object.ActiveInHierarchy()) object.HierarchyDeactivated();
    // Collected after deactivation, so children that those hooks added are included.
    std::vector<SceneObject*> below;
    object.CollectInChildren(below, true);
    EndComponents(below);
    if (object.Parent())
        object.GetTransform().SetParent(nullptr, false);
    else
        DetachRoot(object);
    for (SceneObject* o : below) {
        for (auto& c : o->components_) {
            components_.Remove(*c);
            fixedUpdates_.Remove(*c);
            updates_.Remove(*c);
            lateUpdates_.Remove(*c);
            scheduler_.Forget(*c);
        }
        byId_.erase(o->InstanceId());
        // Unlinks each object from its parent, so freeing one leaves no link to it in another
        // transform.
        o->transform_.SetParent(nullptr, false);
        componentsDirty_ = true;
    }
    // Free children before parents: free from the deepest up.
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
        SceneObject* o = *it;
        // Must run while the object still exists, because the test asks each queued component for
        // its owner. A leftover entry would later have Start called on freed memory.
        startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                         [o](Component* c) { return &c->Object() == o; }),
                          startQueue_.end());
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(),
                           [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; }),
            objects_.end());
    }
    HierarchyChanged();
}

void Scene::FlushDestroyed() {
    // OnDestroy may request further destruction; those requests land in the emptied queue and are
    // handled in this same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<SceneObject*> batch;
        batch.swap(pendingDestroy_);
        for (SceneObject* o : batch) {
            if (byId_.count(o->InstanceId())) DestroyNow(*o);
        }
    }
    // The lists are compacted once after all batches rather than once per object.
    if (componentsDirty_) {
        components_.Compact();
        fixedUpdates_.Compact();
        updates_.Compact();
        lateUpdates_.Compact();
        componentsDirty_ = false;
    }
}

// Deactivates the roots and ends every component, but frees nothing. `live_` is cleared last, so
// the hooks still run in a live scene.
void Scene::Teardown() {
    // Iterates over a copy, since deactivation hooks may add or remove roots.
    for (SceneObject* r : std::vector<SceneObject*>(roots_)) {
        if (live_ && r->ActiveInHierarchy()) r->HierarchyDeactivated();
    }
    // A list of its own: OnDestroy may create objects, and those are not ended here.
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (const auto& o : objects_) all.push_back(o.get());
    EndComponents(all);
    live_ = false;
}

}  // namespace platform
