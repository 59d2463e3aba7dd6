#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneList.h"
#include "platform/core/Services.h"

namespace platform {

// Runs the frame, one thread, in this order:
//  1. read input;
//  2. physics steps of 0.02 s of game time while the accumulator holds one (none while the
//     time scale is 0): physics-step hooks, then the modules' step (Box2D, callbacks, effectors);
//  3. first-frame hooks of components that have not had one, then frame hooks;
//  4. sequences waiting for a frame or for seconds resume;
//  5. late frame hooks, then the modules' late step (the camera rig);
//  6. particle update;
//  7. callbacks of outside services (ads);
//  8. drawing and the debug overlay;
//  9. sequences waiting for the end of the frame resume;
// 10. destroyed objects go, and a requested scene load happens.
// Every walk over the scene's components (physics-step, frame and late frame hooks, sequence
// resumption, and Scene::ForEachActiveComponent, which the modules use) visits them in creation
// order, and only those that were there when the walk began: a component added during a walk
// waits for the next walk. Start is the exception: its queue is drained until it stays empty,
// so a component that another's Start enables starts in the same pass.
// There is one engine at a time; game code reaches it through Engine::Get(). Each engine starts
// from fresh services (see Services), so nothing of an earlier engine's run carries over.
class Engine {
  public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Get();
    static bool Exists();

    template <typename T, typename... Args>
    T& AddModule(Args&&... args);
    template <typename T>
    T* FindModule() const;

    bool HasScene() const { return scene_ != nullptr; }
    Scene& ActiveScene() const { return *scene_; }
    // Replaces the current scene now (start-up, tests). On failure the old scene stays.
    Status LoadSceneNow(const std::string& name);
    // Replaces the current scene with a given one now; it goes live at once.
    Scene& SetScene(std::unique_ptr<Scene> scene);
    // An empty live scene, for scenes built in code.
    Scene& NewEmptyScene(const std::string& name);
    // Loads the named scene at the end of the frame. A later request in the same frame wins.
    void RequestSceneLoad(const std::string& name);

    // Runs one frame that took `realSeconds` of real time.
    void RunFrame(float realSeconds);
    int PhysicsStepsLastFrame() const { return stepsLastFrame_; }

    const SceneList& Scenes() const { return sceneList_; }
    void SetSceneList(SceneList list) { sceneList_ = std::move(list); }

  private:
    // Runs `hook` on each component of `list` that has started and is active and enabled.
    template <typename Hook>
    void RunHook(ComponentList Scene::*list, Hook hook);
    void PhysicsSteps();
    void FrameHooks();
    void ResumeSequences(WaitKind kind);
    void ReplaceScene(std::unique_ptr<Scene> next);
    void UnloadScene();

    // First, so it goes last: modules and components reach their state through it to the end.
    std::unique_ptr<Services> services_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    bool loadRequested_ = false;
    double physicsTime_ = 0;
    int stepsLastFrame_ = 0;
    SceneList sceneList_;
};

template <typename T, typename... Args>
T& Engine::AddModule(Args&&... args) {
    modules_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    return static_cast<T&>(*modules_.back());
}

template <typename T>
T* Engine::FindModule() const {
    for (const auto& m : modules_) {
        if (auto* t = dynamic_cast<T*>(m.get())) return t;
    }
    return nullptr;
}

// The scene services game code uses: the current scene's name and loading a scene by name at
// the end of the frame.
class SceneManager {
  public:
    static std::string ActiveSceneName();
    static void LoadScene(const std::string& name);
};

}  // namespace platform
