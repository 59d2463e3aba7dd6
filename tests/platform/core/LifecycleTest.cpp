/*
 * Checks which life-cycle hooks a component receives, and in what order, as objects are created,
 * activated, moved, copied, disabled and destroyed. Probe components write their hook calls into
 * one shared journal; a test acts on the scene, runs whole frames and compares what was written.
 * Waking, enabling and disabling show up in the journal at once, while Start and the frame hooks
 * need a frame to run and destruction waits for its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"

using testkit::ProbeComponent;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    // The journal is shared by all probes and outlives a test, so lines left by an earlier one
    // must go before this one writes.
    LifecycleTest() { ProbeComponent::Journal().clear(); }
    // Empties the journal as it reads it, so each expectation covers only what happened since the
    // previous call. Calling it without using the result drops set-up lines.
    Lines Take() {
        Lines j = ProbeComponent::Journal();
        ProbeComponent::Journal().clear();
        return j;
    }
    // The tag is set before the component is added, because adding it to an active object runs
    // Awake and OnEnable at once and those lines already carry the tag.
    ProbeComponent* Probe(platform::SceneObject& o, const std::string& tag) {
        auto p = std::make_unique<ProbeComponent>();
        p->tag = tag;
        return static_cast<ProbeComponent*>(o.AddComponent(std::move(p)));
    }
    // At 50 frames a second a frame lasts 0.02 s, which holds exactly one physics step, so
    // FixedUpdate appears once per frame in the expected lists.
    testkit::TestWorld world{50};
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeAnyFrameHook) {
    auto& o = world.NewScene().CreateObject("A");
    Probe(o, "a");
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    world.Frames(1);
    // One 0.02 s frame holds one physics step, but a component gets none before its Start.
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectNeverActiveWakesOnFirstActivation) {
    auto& scene = world.NewScene();
    auto& o = scene.CreateObject("A");
    // Switched off before the probe is added, so even Awake is held back; two whole frames then
    // leave the journal empty.
    o.SetActive(false);
    Probe(o, "a");
    world.Frames(2);
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationAndReactivationSkipAwakeAndStart) {
    auto& o = world.NewScene().CreateObject("A");
    Probe(o, "a");
    world.Frames(1);
    // Drops Awake, OnEnable and the first frame's hooks, leaving only what the switching below
    // causes.
    Take();
    o.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"a.OnDisable"}));
    world.Frames(1);
    EXPECT_TRUE(Take().empty());
    o.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenButNotInactiveOnes) {
    auto& scene = world.NewScene();
    auto& parent = scene.CreateObject("P");
    parent.SetActive(false);
    auto& child = scene.CreateObject("C", &parent);
    auto& hidden = scene.CreateObject("H", &parent);
    hidden.SetActive(false);
    Probe(parent, "p");
    Probe(child, "c");
    Probe(hidden, "h");
    parent.SetActive(true);
    // The parent comes before its child. The hidden object's own flag is still off, so it does not
    // wake, and for the same reason it has no OnDisable when the parent goes off again.
    EXPECT_EQ(Take(), (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable"}));
    // Deactivating the parent leaves the child's own flag on; only the combined state changes.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
}

// Whether an object is active in the hierarchy follows every change above it: its own flag, a
// grandparent's, and moves under an inactive parent made by the object or by its transform.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveIt) {
    auto& scene = world.NewScene();
    auto& root = scene.CreateObject("Root");
    auto& mid = scene.CreateObject("Mid", &root);
    auto& leaf = scene.CreateObject("Leaf", &mid);
    auto& off = scene.CreateObject("Off");
    off.SetActive(false);
    Probe(leaf, "leaf");
    world.Frames(1);
    const struct {
        const char* step;
        std::function<void()> change;
        bool midActive;
        bool leafActive;
    } steps[] = {
        {"the root is deactivated", [&] { root.SetActive(false); }, false, false},
        {"the middle one too", [&] { mid.SetActive(false); }, false, false},
        {"the root is back, the middle one still off", [&] { root.SetActive(true); }, false, false},
        {"the middle one is back", [&] { mid.SetActive(true); }, true, true},
        {"the leaf moves under an inactive object", [&] { leaf.SetParent(&off); }, true, false},
        {"its transform moves it back", [&] { leaf.GetTransform().SetParent(&mid.GetTransform()); },
         true, true},
        {"the middle one's transform moves it under the inactive object",
         [&] { mid.GetTransform().SetParent(&off.GetTransform()); }, false, false},
        {"the inactive object is activated", [&] { off.SetActive(true); }, true, true},
        {"the leaf deactivates itself", [&] { leaf.SetActive(false); }, true, false},
        {"the middle one becomes a root", [&] { mid.SetParent(nullptr); }, true, false},
    };
    // The steps build on one another, so their order matters: activating the inactive object
    // brings the middle one and the leaf back only because the step before moved them under it.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.change();
        EXPECT_EQ(mid.ActiveInHierarchy(), s.midActive);
        EXPECT_EQ(leaf.ActiveInHierarchy(), s.leafActive);
        // Discards lines from before this step's frame. Without it the first step would count the
        // leaf.Update of the set-up frame and find 1 where 0 is expected.
        Take();
        world.Frames(1);
        const Lines hooks = Take();
        EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "leaf.Update"), s.leafActive ? 1 : 0);
    }
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrame) {
    auto& scene = world.NewScene();
    auto& o = scene.CreateObject("A");
    scene.CreateObject("Child", &o);
    Probe(o, "a");
    world.Frames(1);
    Take();
    scene.Destroy(o);
    // Hidden from lookups at once, but alive and running until the frame ends.
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(scene.Roots().size(), 1u);
    world.Frames(1);
    // The object gets a full last frame of hooks before OnDisable and OnDestroy. Its child goes
    // with it, though only the parent was passed to Destroy.
    EXPECT_EQ(Take(),
              (Lines{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene.Find("A"), nullptr);
    EXPECT_EQ(scene.Find("A/Child"), nullptr);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(LifecycleTest, ComponentAddedMidSceneStartsBeforeItsFirstUpdate) {
    auto& o = world.NewScene().CreateObject("A");
    world.Frames(3);
    Probe(o, "late");
    // Awake and OnEnable ran as the probe was added; they are dropped so that the list starts with
    // the coming frame.
    Take();
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    auto& o = world.NewScene().CreateObject("A");
    auto* p = Probe(o, "a");
    p->SetEnabled(false);
    world.Frames(2);
    // The probe woke while still enabled, hence the OnEnable and OnDisable pair. Start is absent
    // after two frames: it stays owed until the component is enabled again, and then runs ahead of
    // the first Update.
    EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    p->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, LookupByClassInterfaceAndChildren) {
    auto& scene = world.NewScene();
    auto& root = scene.CreateObject("Root");
    auto& child = scene.CreateObject("Child", &root);
    auto& off = scene.CreateObject("Off", &root);
    off.SetActive(false);
    auto* inChild = Probe(child, "child");
    auto* inOff = Probe(off, "off");
    EXPECT_EQ(root.GetComponent<ProbeComponent>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<ProbeComponent>(), inChild);
    // Inactive objects are left out unless asked for, so this finds one probe and the call with
    // true finds both, in child order.
    EXPECT_EQ(root.GetComponentsInChildren<ProbeComponent>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<ProbeComponent>(true),
              (std::vector<ProbeComponent*>{inChild, inOff}));
    // By interface: every component is a platform::Component.
    EXPECT_EQ(child.GetComponent<platform::Component>(), inChild);
    EXPECT_EQ(child.GetComponentByClassName("ProbeComponent"), inChild);
    // Lookup by path does reach an inactive object, unlike the default component search above.
    EXPECT_EQ(scene.Find("Root/Off"), &off);
    EXPECT_NE(root.InstanceId(), child.InstanceId());
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRepointsInternalReferences) {
    auto& scene = world.NewScene();
    auto& outside = scene.CreateObject("Outside");
    auto& original = scene.CreateObject("Arm");
    // With the template inactive before its probes are added, neither of them ever wakes, so any
    // arm or tip line in the journal must come from the copy.
    original.SetActive(false);
    auto& tip = scene.CreateObject("Tip", &original);
    auto* a = Probe(original, "arm");
    auto* b = Probe(tip, "tip");
    a->partner = b;
    a->other = &outside;
    a->values = {1, 2};
    original.GetTransform().SetLocalPosition({2, 3});
    auto& holder = scene.CreateObject("Holder");
    Take();
    auto& copy = scene.Instantiate(original, &holder);
    EXPECT_TRUE(Take().empty()) << "the copy of an inactive template stays asleep";
    copy.SetActive(true);
    auto* ca = copy.GetComponent<ProbeComponent>();
    ASSERT_NE(ca, nullptr);
    EXPECT_NE(ca, a);
    // The partner lay inside the copied tree, so the copy points to its own tip rather than the
    // original's. The other reference leads outside the tree and is kept as it was.
    EXPECT_EQ(ca->partner, copy.GetTransform().Child(0)->Owner().GetComponent<ProbeComponent>());
    EXPECT_EQ(ca->partner->Object().Parent(), &copy);
    EXPECT_EQ(ca->other, &outside);
    EXPECT_EQ(ca->values, (std::vector<float>{1, 2}));
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), (platform::Vector2{2, 3}));
    // The tags were copied along with the other fields, and waking runs from parent to child.
    EXPECT_EQ(Take(), (Lines{"arm.Awake", "arm.OnEnable", "tip.Awake", "tip.OnEnable"}));
}

// Journals when its sequence's frame is freed: the sequence was stopped, not left waiting.
struct Waiter : ProbeComponent {
    // A local of the sequence, so its destructor runs when the sequence's frame is destroyed. It
    // holds its own copy of the tag and does not need the component to write its line.
    struct Guard {
        std::string tag;
        ~Guard() { Journal().push_back(tag + ".sequence freed"); }
    };
    platform::Sequence Wait() {
        Guard guard{tag};
        // A hundred seconds is far beyond the one or two 0.02 s frames run here, so the wait
        // cannot finish by itself and the guard's line can only come from the sequence being
        // stopped.
        co_await platform::WaitSeconds{100};
    }
    void Start() override { StartSequence(Wait()); }
};

// Destroying an object, replacing the scene and the engine going end components the same way:
// OnDisable for what is enabled, OnDestroy for what woke, sequences stopped.
TEST(LifecycleEnding, EveryWayOfEndingRunsTheSameSweep) {
    struct Case {
        const char* how;
        // Takes the owning pointer by reference because one of the cases destroys the whole world
        // through it.
        std::function<void(std::unique_ptr<testkit::TestWorld>&, platform::SceneObject&)> end;
    };
    const Case cases[] = {
        {"destroyed",
         [](auto& world, platform::SceneObject& root) {
             world->GetScene().Destroy(root);
             world->Frames(1);
         }},
        {"scene replaced", [](auto& world, auto&) { world->GetEngine().NewEmptyScene("Next"); }},
        {"engine gone", [](auto& world, auto&) { world.reset(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        auto world = std::make_unique<testkit::TestWorld>(50);
        auto& scene = world->NewScene();
        auto& root = scene.CreateObject("Root");
        auto& asleep = scene.CreateObject("Asleep", &root);
        // Inactive before its probe is added, so that probe never wakes and must not appear in the
        // ending at all, not even with OnDestroy.
        asleep.SetActive(false);
        auto& off = scene.CreateObject("Off", &root);
        auto waiter = std::make_unique<Waiter>();
        waiter->tag = "root";
        root.AddComponent(std::move(waiter));
        static_cast<ProbeComponent*>(asleep.AddComponent(std::make_unique<ProbeComponent>()))->tag =
            "asleep";
        auto* disabled =
            static_cast<ProbeComponent*>(off.AddComponent(std::make_unique<ProbeComponent>()));
        disabled->tag = "off";
        // This one woke and was then disabled. Its OnDisable is written here and cleared below, so
        // the ending should hold only its OnDestroy.
        disabled->SetEnabled(false);
        world->Frames(1);
        ProbeComponent::Journal().clear();
        k.end(world, root);
        Lines ending;
        for (const std::string& line : ProbeComponent::Journal()) {
            // Destroying an object needs one more frame, which adds that frame's hooks; the other
            // endings run none. Dropping every line with "Update" in it lets the three share one
            // expected list.
            if (line.find("Update") == std::string::npos) ending.push_back(line);
        }
        EXPECT_EQ(ending, (Lines{"root.OnDisable", "root.OnDestroy", "off.OnDestroy",
                                 "root.sequence freed"}));
        ProbeComponent::Journal().clear();
    }
}

}  // namespace
