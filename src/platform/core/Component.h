#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"

namespace platform {

class SceneObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;
class DebugOverlay;
struct ClassInfo;
template <typename T>
class ClassBuilder;

// Base of every component kind. The engine calls the hooks; game code overrides the ones it
// needs. Hook order for an object that becomes active: Awake (once, at the first activation),
// then OnEnable; Start runs once before the component's first Update or FixedUpdate; OnDisable
// when it or its object stops being active; OnDestroy when its object is destroyed (only if
// Awake had run).
class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    const ClassInfo& Class() const { return *class_; }
    const std::string& ClassName() const;
    int InstanceId() const { return instanceId_; }

    bool Enabled() const { return enabled_; }
    // Calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;

    // Runs the sequence's first step now; later steps follow its waits. Several may run at once.
    void StartSequence(Sequence sequence);
    void StopAllSequences();
    int RunningSequenceCount() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnTriggerStay(Collider2D&) {}
    virtual void OnTriggerExit(Collider2D&) {}
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    // A particle of an emitter on this object hit `other`. Reported once per emitter and object
    // in each particle update; the object hit is not told.
    virtual void OnParticleCollision(SceneObject&) {}
    virtual void OnParticleTrigger() {}
    virtual void OnDebugOverlay(DebugOverlay&) {}
    // After the scene loader has set the fields.
    virtual void OnValidate() {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class ComponentRegistry;
    friend class SceneLoader;
    friend class SequenceScheduler;

    // Resumes the sequences whose wait of `kind` is over in frame `frame` at game time `now`.
    void ResumeSequences(WaitKind kind, std::int64_t frame, double now);
    // Whether a sequence of this component waits for `kind`.
    bool WaitsFor(WaitKind kind) const;

    SceneObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    int instanceId_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    // The frame hooks its class overrides (ComponentHook bits).
    std::uint8_t hooks_ = 0;
    // Which of the scheduler's lists hold it.
    std::uint8_t waitFlags_ = 0;
    // Sequences of this component running now: while above 0 the vector keeps its places.
    int sequenceDepth_ = 0;
    std::vector<Sequence> sequences_;
};

}  // namespace platform

#include "platform/core/SceneObject.h"

template <typename T>
T* platform::Component::GetComponent() const {
    return object_->GetComponent<T>();
}

inline bool platform::Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}
