/*
 * Pins the order of one whole frame by having an engine module and a component write into the same
 * journal, so that module slots, component hooks and the two resumptions of a sequence line up in
 * a single list.
 */
#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Scene.h"

using namespace platform;
using testkit::ProbeComponent;
using Lines = std::vector<std::string>;

namespace {

struct SlotProbe : EngineModule {
    void Note(const char* slot) { ProbeComponent::Journal().push_back(slot); }
    void ReadInput() override { Note("input"); }
    void PhysicsStep() override { Note("step"); }
    void UpdateParticles() override { Note("particles"); }
    void DeliverCallbacks() override { Note("callbacks"); }
    void Draw() override { Note("draw"); }
    void EndFrame() override { Note("end"); }
};

struct Waits : ProbeComponent {
    // Alternating the two waits makes a running frame resume this twice: once between Update and
    // LateUpdate, once between the draw and end slots.
    Sequence Run() {
        for (;;) {
            co_await WaitFrame{};
            Journal().push_back("resume frame");
            co_await WaitEndOfFrame{};
            Journal().push_back("resume end of frame");
        }
    }
    void Start() override {
        ProbeComponent::Start();
        StartSequence(Run());
    }
};

TEST(FrameOrderTest, SlotsHooksAndSequencesRunInTheFixedOrder) {
    testkit::TestWorld world{50};
    world.GetEngine().AddModule<SlotProbe>();
    auto& o = world.NewScene().CreateObject("A");
    auto w = std::make_unique<Waits>();
    w->tag = "a";
    o.AddComponent(std::move(w));
    // This frame is thrown away: Start launches the sequence in it, and a component gets no
    // FixedUpdate before its Start.
    world.Frames(1);
    ProbeComponent::Journal().clear();
    world.Frames(1);
    EXPECT_EQ(ProbeComponent::Journal(),
              (Lines{"input", "a.FixedUpdate", "step", "a.Update", "resume frame", "a.LateUpdate",
                     "particles", "callbacks", "draw", "resume end of frame", "end"}));
}

}  // namespace
