#pragma once

namespace platform {

class Scene;

// A service plugged into the frame: input, physics, particles, audio, drawing, ads. Each
// hook runs in its slot of the frame order (see Engine).
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    // Slot 1.
    virtual void ReadInput() {}
    // Slot 1 still, once every module has read its input: the frame's input is complete.
    virtual void InputComplete() {}
    // Slot 2, once per physics step after the components' physics-step hooks.
    virtual void PhysicsStep() {}
    // Slot 5, after the components' late frame hooks.
    virtual void LateFrame() {}
    // Slot 6.
    virtual void UpdateParticles() {}
    // Slot 7.
    virtual void DeliverCallbacks() {}
    // Slot 8.
    virtual void Draw() {}
    // Last thing of a frame, after destruction and any scene load.
    virtual void EndFrame() {}
    // Around a scene change: the old scene is still intact in SceneUnloading, the new one
    // is complete but not yet live in SceneLoaded.
    virtual void SceneUnloading(Scene&) {}
    virtual void SceneLoaded(Scene&) {}
};

}  // namespace platform
