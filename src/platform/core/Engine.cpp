/*
 * Owns the current scene, the modules and the services, and drives them frame by frame. RunFrame
 * fixes the order: input, physics steps, Start and Update, waiting sequences, late updates, module
 * work and drawing, then the clearing of destroyed objects and a requested scene change. One
 * engine exists at a time, reached through CurrentEngine().
 */
#include "platform/core/Engine.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
Engine*& CurrentEngine() {
    static Engine* engine = nullptr;
    return engine;
}

// What the physics-step, frame and late frame hooks run on.
bool Runnable(const Component& c) {
    return c.HasStarted() && c.IsActiveAndEnabled();
}
}  // namespace

Engine::Engine() : services_(std::make_unique<Services>()) {
    assert(!CurrentEngine() && "one engine at a time");
    CurrentEngine() = this;
    Services::Install(services_.get());
    if (auto list = SceneList::Load())
        sceneList_ = *list;
    else
        Log::Write(list.Error());
}

// The scene goes first, since the modules are told of its unloading, and the services go last, so
// they are still installed while scene and modules are taken down.
Engine::~Engine() {
    UnloadScene();
    modules_.clear();
    CurrentEngine() = nullptr;
    Services::Install(nullptr);
}

template <typename Hook>
void Engine::RunHook(ComponentList Scene::*list, Hook hook) {
    if (!scene_) return;
    ((*scene_).*list).Walk([&hook](Component& c) {
        // Checked at each visit, so a component disabled by an earlier hook of the same walk is
        // skipped.
        if (Runnable(c)) hook(c);
    });
}

Engine& Engine::Get() {
    assert(CurrentEngine());
    return *CurrentEngine();
}

bool Engine::Exists() {
    return CurrentEngine() != nullptr;
}

void Engine::UnloadScene() {
    if (!scene_) return;
    for (auto& m : modules_) m->SceneUnloading(*scene_);
    scene_->Teardown();
    Sequence::FreeStopped();
    scene_.reset();
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    UnloadScene();
    scene_ = std::move(next);
    for (auto& m : modules_) m->SceneLoaded(*scene_);
    scene_->GoLive();
}

Status Engine::LoadSceneNow(const std::string& name) {
    auto loaded = SceneLoader::Load(name, sceneList_);
    // Loading comes before unloading, so on failure the current scene stays in place and goes on
    // running.
    if (!loaded) return Status::Failure(loaded.Error());
    ReplaceScene(std::move(*loaded));
    return Status::Success();
}

Scene& Engine::SetScene(std::unique_ptr<Scene> scene) {
    ReplaceScene(std::move(scene));
    return *scene_;
}

Scene& Engine::NewEmptyScene(const std::string& name) {
    return SetScene(std::make_unique<Scene>(name));
}

void Engine::RequestSceneLoad(const std::string& name) {
    pendingLoad_ = name;
    loadRequested_ = true;
}

void Engine::RunFrame(float realSeconds) {
    Time::BeginFrame(realSeconds);
    for (auto& m : modules_) m->ReadInput();
    for (auto& m : modules_) m->InputComplete();
    PhysicsSteps();
    FrameHooks();
    ResumeSequences(WaitKind::Frame);
    ResumeSequences(WaitKind::Seconds);
    RunHook(&Scene::lateUpdates_, [](Component& c) { c.LateUpdate(); });
    for (auto& m : modules_) m->LateFrame();
    for (auto& m : modules_) m->UpdateParticles();
    for (auto& m : modules_) m->DeliverCallbacks();
    for (auto& m : modules_) m->Draw();
    ResumeSequences(WaitKind::EndOfFrame);
    if (scene_) scene_->FlushDestroyed();
    Sequence::FreeStopped();
    if (loadRequested_) {
        // The flag is cleared and the name copied before loading, so a request made while the new
        // scene goes live is kept for the end of the next frame.
        loadRequested_ = false;
        const std::string name = pendingLoad_;
        pendingLoad_.clear();
        if (Status s = LoadSceneNow(name); !s) Log::Write(s.Error());
    }
    for (auto& m : modules_) m->EndFrame();
}

void Engine::PhysicsSteps() {
    stepsLastFrame_ = 0;
    const double now = Time::GameTime();
    // Catches up with game time in whole steps, so a frame may run none or several. With a step of
    // 0.02, physicsTime_ at 1.00 and now at 1.05, steps run at 1.02 and 1.04 and the rest waits.
    // The 1e-6 keeps rounding from delaying a step that is due.
    while (physicsTime_ + Time::kFixedDeltaTime <= now + 1e-6) {
        physicsTime_ += Time::kFixedDeltaTime;
        ++stepsLastFrame_;
        Time::BeginPhysicsStep(physicsTime_);
        RunHook(&Scene::fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        for (auto& m : modules_) m->PhysicsStep();
        Time::EndPhysicsStep();
    }
}

void Engine::FrameHooks() {
    if (!scene_) return;
    // Start may enable further components; their Start runs in this same pass.
    for (std::vector<Component*> queue = scene_->TakeStartQueue(); !queue.empty();
         queue = scene_->TakeStartQueue()) {
        for (Component* c : queue) {
            if (c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
            // Set before the call, so the component already counts as started inside its own Start
            // and a second queue entry for it is skipped.
            c->started_ = true;
            c->Start();
        }
    }
    // Comes after the start queue is empty, so a component started above can get its first Update
    // in this frame. Its first FixedUpdate waits for a later frame, because PhysicsSteps has
    // already run.
    RunHook(&Scene::updates_, [](Component& c) { c.Update(); });
}

void Engine::ResumeSequences(WaitKind kind) {
    if (scene_) scene_->scheduler_.Resume(kind, scene_->components_.NewestId());
}

std::string SceneManager::ActiveSceneName() {
    return Engine::Exists() && Engine::Get().HasScene() ? Engine::Get().ActiveScene().Name() : "";
}

void SceneManager::LoadScene(const std::string& name) {
    // The caller's scene stays until the end of the frame; a second request before then replaces
    // this one.
    Engine::Get().RequestSceneLoad(name);
}

}  // namespace platform
