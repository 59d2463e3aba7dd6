/*
 * Drives simulated mouse and touch input through the engine and checks what three receivers make
 * of it: a Touchable subclass, InvokeOnTouch and TouchManager. Each test puts its receiver on
 * objects in a scene with a camera, sends an event, then runs a frame so that the receiver can
 * react to it. Receivers note their calls as words or vectors, which are compared with the
 * expected sequence. Event positions are screen pixels while colliders sit in world units, so the
 * camera and the pixel constants have to agree.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "player/InvokeOnTouch.h"
#include "player/TouchManager.h"
#include "player/Touchable.h"
#include "shared/ITouchable.h"

using namespace platform;
using Dusklore::InvokeOnTouch;
using Dusklore::TouchManager;
using Kind = InputEvent::Kind;

namespace {

// The camera sees the screen's centre at the world origin, 192 pixels to the unit; a target
// collider of one unit square sits there.
constexpr Vector2 kInside{540, 960};
// 40 pixels off centre on both axes is about 0.21 units, well within the collider's half unit (96
// pixels).
constexpr Vector2 kAlsoInside{580, 1000};
// 540 pixels from the centre is about 2.8 units, far past the collider's edge at 96 pixels.
constexpr Vector2 kOutside{540, 1500};
constexpr Vector2 kAlsoOutside{900, 400};

// The cast drops fractions; the points used here are whole pixels, so the text is exact.
std::string At(Vector2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

// Empties `calls` as well as joining it, so the next comparison sees just what was recorded since
// this one. {"began", "moved"} becomes "began moved", and no calls give "".
std::string Joined(std::vector<std::string>& calls) {
    std::string s;
    for (const std::string& c : calls) s += (s.empty() ? "" : " ") + c;
    calls.clear();
    return s;
}

struct TouchRecorder : Dusklore::Touchable {
    std::vector<std::string> calls;

  protected:
    void touchBegan(Vector2 pos) override { calls.push_back("began " + At(pos)); }
    void touchMoved(Vector2 pos) override { calls.push_back("moved " + At(pos)); }
    // The note is taken before the base runs, because the base's touchEnded is what leads to
    // touched(). That keeps "ended" ahead of "touched"; without the base call no tap would be
    // recorded.
    void touchEnded(Vector2 pos) override {
        calls.push_back("ended " + At(pos));
        Touchable::touchEnded(pos);
    }
    void touched() override { calls.push_back("touched"); }
};

struct TouchableStandIn : Component, Dusklore::ITouchable {
    std::vector<Vector2> moves;
    int touches = 0;
    void Touched() override { ++touches; }
    void TouchMoved(Vector2 direction) override { moves.push_back(direction); }
};

class TouchTest : public ::testing::Test {
  protected:
    TouchTest() {
        input = &world.GetEngine().AddModule<InputModule>();
        world.NewScene().CreateObject("Camera").AddComponent<Camera>();
    }
    // The object stays at the world origin, under kInside, unless the test moves it. Without a
    // collider it has no area of its own to test a point against.
    SceneObject& Target(const std::string& name, bool withCollider = true) {
        SceneObject& o = world.GetScene().CreateObject(name);
        if (withCollider) o.AddComponent<BoxCollider2D>();
        return o;
    }
    // Touch kinds switch touch support on before delivery and carry the finger's id; mouse kinds
    // leave the setting alone and ignore `finger`. The event waits for the caller to run a frame.
    void Send(Kind kind, Vector2 at, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = at.x;
        e.y = at.y;
        if (kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp) {
            input->SetTouchSupported(true);
            input->DeliverTouch(e, finger);
        } else {
            input->Deliver(e);
        }
    }

    testkit::TestWorld world{50};
    InputModule* input = nullptr;
};

TEST_F(TouchTest, AMouseClickBeginsAndMovesInItsPressFrameAndEndsOnRelease) {
    auto* recorder = Target("Target").AddComponent<TouchRecorder>();
    struct Step {
        Kind kind;
        Vector2 at;
        std::string calls;
    };
    // Where the button goes up decides the tap, not where it went down: the first press starts
    // outside and still ends in "touched", the second starts inside and ends without it. A move
    // with no button held gives nothing.
    const std::vector<Step> steps = {
        {Kind::MouseDown, kOutside, "began 540,1500 moved 540,1500"},
        {Kind::MouseMove, kInside, "moved 540,960"},
        {Kind::MouseUp, kInside, "ended 540,960 touched"},
        {Kind::MouseMove, kOutside, ""},
        {Kind::MouseDown, kInside, "began 540,960 moved 540,960"},
        {Kind::MouseUp, kAlsoOutside, "ended 900,400"},
    };
    for (const Step& s : steps) {
        Send(s.kind, s.at);
        world.Frames(1);
        EXPECT_EQ(Joined(recorder->calls), s.calls) << At(s.at);
    }
    // No touch kind was sent in this test, so support was never switched on.
    EXPECT_TRUE(world.Logged("touches suppported: False"));
}

TEST_F(TouchTest, OnATouchScreenOnlyTheFirstFingerCounts) {
    auto* recorder = Target("Target").AddComponent<TouchRecorder>();
    struct Step {
        Kind kind;
        int finger;
        Vector2 at;
        std::string calls;
    };
    // Finger 3 stays the tracked one until it lifts, so neither the moves nor the release of
    // finger 7 show up. Once both are up, finger 1 counts as the first. Unlike a mouse press, a
    // touch press brings no "moved" with it.
    const std::vector<Step> steps = {
        {Kind::TouchDown, 3, kInside, "began 540,960"},
        {Kind::TouchDown, 7, kOutside, ""},  // held still, the first finger says nothing
        {Kind::TouchMove, 7, kAlsoOutside, ""},
        {Kind::TouchMove, 3, kAlsoInside, "moved 580,1000"},
        {Kind::TouchUp, 7, kAlsoOutside, ""},
        {Kind::TouchUp, 3, kInside, "ended 540,960 touched"},
        {Kind::TouchDown, 1, kOutside, "began 540,1500"},
        {Kind::TouchUp, 1, kOutside, "ended 540,1500"},
    };
    for (const Step& s : steps) {
        Send(s.kind, s.at, s.finger);
        world.Frames(1);
        EXPECT_EQ(Joined(recorder->calls), s.calls) << "finger " << s.finger << " " << At(s.at);
    }
    // A finger the system takes away ends nothing.
    Send(Kind::TouchDown, kInside, 2);
    // Lets the "began" of this press arrive and be thrown away, so that the check below sees only
    // what the cancel causes. A normal release at this point would have given "ended 540,960
    // touched".
    world.Frames(1);
    recorder->calls.clear();
    input->Cancel(2);
    world.Frames(2);
    EXPECT_EQ(Joined(recorder->calls), "");
    EXPECT_TRUE(world.Logged("touches suppported: True"));
}

// One row of the gesture table: the steps are played a frame apart, and `events` is everything
// raised over the whole gesture, in order.
struct Gesture {
    const char* name;
    bool collider;
    std::vector<std::pair<Kind, Vector2>> steps;
    std::string events;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Gesture's namespace;
// failures then show the name instead of the struct's raw bytes.
void PrintTo(const Gesture& g, std::ostream* os) {
    *os << g.name;
}

class InvokeOnTouchGestures : public TouchTest, public ::testing::WithParamInterface<Gesture> {};

TEST_P(InvokeOnTouchGestures, RaiseTheirEventsInOrder) {
    const Gesture& g = GetParam();
    auto* target = Target("Button", g.collider).AddComponent<InvokeOnTouch>();
    // The listeners hold this local by reference, so frames may run only while the test body does.
    std::vector<std::string> raised;
    target->m_began.AddListener([&] { raised.push_back("began"); });
    target->m_moved.AddListener([&] { raised.push_back("moved"); });
    target->m_ended.AddListener([&] { raised.push_back("ended"); });
    target->m_touched.AddListener([&] { raised.push_back("touched"); });
    for (const auto& [kind, at] : g.steps) {
        Send(kind, at);
        world.Frames(1);
    }
    EXPECT_EQ(Joined(raised), g.events);
}

// With a collider, a press outside raises nothing, and a drag that enters raises "moved" but
// neither "ended" nor "touched" on release. Dragging out raises "ended" at the crossing, and the
// later release adds nothing. A release outside with no move before it leaves "began" alone.
// Without a collider every point counts as inside.
INSTANTIATE_TEST_SUITE_P(
    Touches, InvokeOnTouchGestures,
    ::testing::Values(Gesture{"QuickTapInside",
                              true,
                              {{Kind::TouchDown, kInside}, {Kind::TouchUp, kInside}},
                              "began ended touched"},
                      Gesture{"DragOutAndReleaseOutside",
                              true,
                              {{Kind::TouchDown, kInside},
                               {Kind::TouchMove, kAlsoInside},
                               {Kind::TouchMove, kOutside},
                               {Kind::TouchMove, kAlsoOutside},
                               {Kind::TouchUp, kOutside}},
                              "began moved ended"},
                      Gesture{"ReleaseOutsideWithoutMovingOut",
                              true,
                              {{Kind::TouchDown, kInside}, {Kind::TouchUp, kOutside}},
                              "began"},
                      Gesture{"DragInAndReleaseInside",
                              true,
                              {{Kind::TouchDown, kOutside},
                               {Kind::TouchMove, kInside},
                               {Kind::TouchMove, kAlsoInside},
                               {Kind::TouchUp, kInside}},
                              "moved moved"},
                      Gesture{"NoColliderCoversTheScreen",
                              false,
                              {{Kind::TouchDown, kOutside},
                               {Kind::TouchMove, kInside},
                               {Kind::TouchMove, kAlsoOutside},
                               {Kind::TouchUp, kOutside}},
                              "began moved moved ended touched"}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, TheManagerForwardsMovesToAllAndTapsOnlyWhereTheColliderHoldsThePoint) {
    SceneObject& under = Target("Under");
    SceneObject& away = Target("Away");
    // Three units up, its unit square spans 2.5 to 3.5 and misses the release point at the origin.
    away.GetTransform().SetPosition({0, 3});
    SceneObject& bare = Target("Bare", false);
    SceneObject& plain = Target("Plain");  // a collider under the finger, but nothing to tell
    std::vector<TouchableStandIn*> targets;
    // `plain` is left out, so the indices below mean 0 under, 1 away, 2 bare.
    for (SceneObject* o : {&under, &away, &bare}) {
        targets.push_back(o->AddComponent<TouchableStandIn>());
    }
    auto* manager = world.GetScene().CreateObject("Touches").AddComponent<TouchManager>();
    // `plain` comes first, so the manager has to get past an object without an ITouchable to reach
    // the others.
    manager->touchables = {&plain, &under, &away, &bare};

    // The press sets the starting point without counting as a move. The first move then gives
    // (600-540, 1000-960) = (60, 40), the second (540-560, 960-900) = (-20, 60).
    Send(Kind::TouchDown, {600, 1000});
    world.Frames(1);
    Send(Kind::TouchMove, {540, 960});
    world.Frames(1);
    Send(Kind::TouchMove, {560, 900});
    world.Frames(1);
    // The start follows the finger: after a move it holds the latest position, not that of the
    // press.
    EXPECT_EQ(manager->startPos, Vector2(560, 900));
    // Lies (20, 60) pixels from the last move, yet the release adds no third entry to `moves`.
    Send(Kind::TouchUp, kInside);
    world.Frames(2);
    for (TouchableStandIn* t : targets) {
        // Each move points back to where the finger was before it.
        EXPECT_EQ(t->moves, (std::vector<Vector2>{{60, 40}, {-20, 60}})) << t->Object().Name();
    }
    // Having no collider keeps `bare` from being tapped, unlike InvokeOnTouch, where it makes the
    // whole screen count.
    EXPECT_EQ(targets[0]->touches, 1);
    EXPECT_EQ(targets[1]->touches, 0);
    EXPECT_EQ(targets[2]->touches, 0);
}

}  // namespace
