#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"

using namespace platform;
using testkit::ProbeComponent;
using Lines = std::vector<std::string>;

namespace {

// Starts listening for the end of the frame as soon as it wakes, so that it is ready to run in
// any walk over sequences that comes after its creation.
struct Newcomer : ProbeComponent {
    Sequence EveryEndOfFrame() {
        for (;;) {
            co_await WaitEndOfFrame{};
            Journal().push_back(tag + ".end of frame");
        }
    }
    void Awake() override {
        ProbeComponent::Awake();
        StartSequence(EveryEndOfFrame());
    }
};

enum class Walk { PhysicsStep, Frame, LateFrame, FrameWait, EndOfFrameWait };

// Adds a Newcomer to its own object from inside one walk, once it is armed.
struct Spawner : Component {
    Walk during = Walk::Frame;
    bool armed = false;
    void Spawn() {
        if (!armed) return;
        armed = false;
        auto n = std::make_unique<Newcomer>();
        n->tag = "new";
        Object().AddComponent(std::move(n));
    }
    Sequence Waiting(Walk walk) {
        for (;;) {
            if (walk == Walk::FrameWait)
                co_await WaitFrame{};
            else
                co_await WaitEndOfFrame{};
            if (during == walk) Spawn();
        }
    }
    void Start() override {
        StartSequence(Waiting(Walk::FrameWait));
        StartSequence(Waiting(Walk::EndOfFrameWait));
    }
    void FixedUpdate() override {
        if (during == Walk::PhysicsStep) Spawn();
    }
    void Update() override {
        if (during == Walk::Frame) Spawn();
    }
    void LateUpdate() override {
        if (during == Walk::LateFrame) Spawn();
    }
};

// Every walk visits the components that were there when it began: one added during a walk
// hears nothing of that walk, and the walks after it treat it like any other (the hooks once
// its Start has run).
TEST(ComponentWalkTest, AComponentAddedDuringAWalkWaitsForTheNextWalk) {
    const Lines wokenThenFirstFrame = {
        "new.Awake", "new.OnEnable", "new.end of frame", "|",
        "new.Start", "new.Update",   "new.LateUpdate",   "new.end of frame"};
    struct Case {
        Walk during;
        Lines expected;
    };
    const Case cases[] = {
        // Added before the Start pass: it starts, updates and is resumed in the same frame.
        {Walk::PhysicsStep,
         {"new.Awake", "new.OnEnable", "new.Start", "new.Update", "new.LateUpdate",
          "new.end of frame", "|", "new.FixedUpdate", "new.Update", "new.LateUpdate",
          "new.end of frame"}},
        // Added after it: it starts next frame, but the end-of-frame walk, which began after
        // it came, resumes it in this one.
        {Walk::Frame, wokenThenFirstFrame},
        {Walk::FrameWait, wokenThenFirstFrame},
        {Walk::LateFrame, wokenThenFirstFrame},
        // Added during the end-of-frame walk itself: its own wait is for the next frame's.
        {Walk::EndOfFrameWait,
         {"new.Awake", "new.OnEnable", "|", "new.Start", "new.Update", "new.LateUpdate",
          "new.end of frame"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.during));
        testkit::TestWorld world{50};
        auto* spawner = world.NewScene().CreateObject("S").AddComponent<Spawner>();
        spawner->during = k.during;
        world.Frames(1);
        ProbeComponent::Journal().clear();
        spawner->armed = true;
        world.Frames(1);
        ProbeComponent::Journal().push_back("|");
        world.Frames(1);
        EXPECT_EQ(ProbeComponent::Journal(), k.expected);
        ProbeComponent::Journal().clear();
    }
}

TEST(ComponentWalkTest, TheActiveComponentsWalkSkipsInactiveOnesAndThoseAddedDuringIt) {
    testkit::TestWorld world{50};
    Scene& scene = world.NewScene();
    SceneObject& a = scene.CreateObject("A");
    auto* first = a.AddComponent<ProbeComponent>();
    scene.CreateObject("Off").AddComponent<ProbeComponent>()->Object().SetActive(false);
    auto* disabled = scene.CreateObject("B").AddComponent<ProbeComponent>();
    disabled->SetEnabled(false);
    auto* last = scene.CreateObject("C").AddComponent<ProbeComponent>();
    std::vector<Component*> visited;
    scene.ForEachActiveComponent([&](Component& c) {
        visited.push_back(&c);
        if (&c == first) a.AddComponent<ProbeComponent>();
    });
    EXPECT_EQ(visited, (std::vector<Component*>{first, last}));
    visited.clear();
    scene.ForEachActiveComponent([&](Component& c) { visited.push_back(&c); });
    // Creation order, not object order.
    EXPECT_EQ(visited, (std::vector<Component*>{first, last, a.Components().back().get()}));
}

// Frame hooks reachable only through the base class.
class PrivateHooks : public Component {
    void FixedUpdate() override { ProbeComponent::Journal().push_back("private.FixedUpdate"); }
    void Update() override { ProbeComponent::Journal().push_back("private.Update"); }
    void LateUpdate() override { ProbeComponent::Journal().push_back("private.LateUpdate"); }
};

// Declares no hook of its own: they are its base's.
struct UnregisteredProbe : ProbeComponent {};

struct OnlyLate : Component {
    void LateUpdate() override { ProbeComponent::Journal().push_back("late.LateUpdate"); }
};

// The frame calls a hook on every component whose class has it, however the class declares it
// and however the component was added.
TEST(ComponentWalkTest, EveryComponentWithAFrameHookGetsIt) {
    const Lines all = {"x.FixedUpdate", "x.Update", "x.LateUpdate"};
    const struct {
        const char* what;
        std::function<void(SceneObject&)> add;
        Lines expected;
    } cases[] = {
        {"hooks declared private",
         [](SceneObject& o) { o.AddComponent<PrivateHooks>(); },
         {"private.FixedUpdate", "private.Update", "private.LateUpdate"}},
        {"hooks of a base class, added by type",
         [](SceneObject& o) { o.AddComponent<UnregisteredProbe>()->tag = "x"; }, all},
        {"an unregistered class added through a base pointer",
         [](SceneObject& o) {
             auto p = std::make_unique<UnregisteredProbe>();
             p->tag = "x";
             o.AddComponent(std::unique_ptr<Component>(std::move(p)));
         },
         all},
        {"a registered class made by name, as the scene loader does",
         [](SceneObject& o) {
             auto made = ComponentRegistry::FindByName("ProbeComponent")->create();
             static_cast<ProbeComponent&>(*made).tag = "x";
             o.AddComponent(std::move(made));
         },
         all},
        {"a class with one hook",
         [](SceneObject& o) { o.AddComponent<OnlyLate>(); },
         {"late.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TestWorld world{50};
        c.add(world.NewScene().CreateObject("O"));
        world.Frames(1);
        ProbeComponent::Journal().clear();
        world.Frames(1);
        Lines hooks;
        for (const std::string& line : ProbeComponent::Journal()) {
            if (line.find("Update") != std::string::npos) hooks.push_back(line);
        }
        EXPECT_EQ(hooks, c.expected);
        ProbeComponent::Journal().clear();
    }
}

}  // namespace
