/*
 * Drives coroutine sequences and the frame loop with fixed frame lengths, and checks the exact
 * frame in which things happen. Sequences write notes stamped with the frame number into their
 * component, and a test advances the world and compares them. The later tests count physics steps
 * and whole frames for several frame lengths. Expected numbers follow from game time, which is
 * frame time multiplied by the time scale.
 */
#include <gtest/gtest.h>

#include "ProbeComponent.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

struct Recorder : Component {
    std::vector<std::string> notes;
    void Note(const std::string& what) {
        char buf[64];
        // Text beyond the buffer is cut off at 63 characters, so notes have to stay short to keep
        // their frame number.
        std::snprintf(buf, sizeof buf, "%s@%lld", what.c_str(),
                      static_cast<long long>(Time::FrameCount()));
        notes.push_back(buf);
    }
    // The text is taken by value because the coroutine keeps its own copy across the wait; a
    // reference to the caller's temporary would dangle by the time it resumes.
    Sequence WaitThenNote(double seconds, std::string what) {
        Note("begin " + what);
        co_await WaitSeconds{seconds};
        Note(what);
    }
    Sequence FrameThenEnd() {
        co_await WaitFrame{};
        Note("frame");
        co_await WaitEndOfFrame{};
        Note("end of frame");
    }
    Sequence Nested() {
        // Awaiting another sequence holds this one until that one ends, and then it continues in
        // the same frame.
        co_await WaitThenNote(0.1, "inner");
        Note("outer");
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    // Must be declared before `rec`, whose initializer already uses the world.
    testkit::TestWorld world{50};  // 0.02 s frames
    Recorder* rec = world.NewScene().CreateObject("R").AddComponent<Recorder>();
};

TEST_F(SequenceTest, FirstStepRunsInsideStartAndWaitsCountGameTime) {
    rec->StartSequence(rec->WaitThenNote(0.1, "done"));
    // No frame has run yet, so the first note carries frame 0. The wait of 0.1 s is then five
    // frames of 0.02 s.
    EXPECT_EQ(rec->notes, (std::vector<std::string>{"begin done@0"}));
    world.Frames(4);
    EXPECT_EQ(rec->notes.size(), 1u);
    world.Frames(1);  // frame 5: game time 0.1
    EXPECT_EQ(rec->notes.back(), "done@5");
    EXPECT_EQ(rec->RunningSequenceCount(), 0);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaitsAndHalfSlowsThem) {
    rec->StartSequence(rec->WaitThenNote(0.1, "done"));
    Time::SetTimeScale(0);
    world.Frames(100);
    EXPECT_EQ(rec->notes.size(), 1u);
    Time::SetTimeScale(0.5f);
    // At half speed a frame adds 0.01 s, so the wait needs ten frames. The 100 frozen ones add no
    // game time but still count as frames, hence 110.
    world.Frames(9);
    EXPECT_EQ(rec->notes.size(), 1u);
    world.Frames(1);
    EXPECT_EQ(rec->notes.back(), "done@110");
}

TEST_F(SequenceTest, FrameAndEndOfFrameWaits) {
    world.Frames(1);
    rec->StartSequence(rec->FrameThenEnd());
    world.Frames(1);
    // Resumed in the next frame, then again at the end of that same frame.
    EXPECT_EQ(rec->notes, (std::vector<std::string>{"frame@2", "end of frame@2"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndFirst) {
    rec->StartSequence(rec->Nested());
    world.Frames(5);
    EXPECT_EQ(rec->notes, (std::vector<std::string>{"begin inner@0", "inner@5", "outer@5"}));
}

TEST_F(SequenceTest, SeveralRunAtOnceAndStopWithTheirOwner) {
    rec->StartSequence(rec->WaitThenNote(0.1, "a"));
    rec->StartSequence(rec->WaitThenNote(0.2, "b"));
    rec->StartSequence(rec->WaitThenNote(0.3, "c"));
    EXPECT_EQ(rec->RunningSequenceCount(), 3);
    world.Frames(5);
    EXPECT_EQ(rec->notes.back(), "a@5");
    // b and c would be due in frames 10 and 15. Deactivating ends them for good, so the 20 frames
    // after reactivation add no note.
    rec->Object().SetActive(false);
    EXPECT_EQ(rec->RunningSequenceCount(), 0);
    rec->Object().SetActive(true);
    world.Frames(20);
    EXPECT_EQ(rec->notes.back(), "a@5");
}

TEST_F(SequenceTest, StopAllAndDestroyEndThem) {
    rec->StartSequence(rec->WaitThenNote(0.1, "a"));
    rec->StopAllSequences();
    world.Frames(10);
    // The one note is "begin a", written inside StartSequence before the stop.
    EXPECT_EQ(rec->notes.size(), 1u);
    rec->StartSequence(rec->WaitThenNote(0.1, "b"));
    world.GetScene().Destroy(rec->Object());
    world.Frames(10);  // would crash under the sanitizers if a freed frame resumed
    SUCCEED();
}

// Physics steps per frame: 0.02 s of game time each, from an accumulator.
struct StepCase {
    float frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
};

class PhysicsStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(PhysicsStepTest, StepsFollowGameTime) {
    const StepCase c = GetParam();
    // The world takes frames per second, so the frame time is inverted.
    testkit::TestWorld w{1.0f / c.frameTime};
    w.NewScene();
    Time::SetTimeScale(c.timeScale);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) {
        w.Frames(1);
        // The engine reports just the latest frame, so the count is added up after every single
        // one.
        steps += w.GetEngine().PhysicsStepsLastFrame();
    }
    EXPECT_EQ(steps, c.expectedSteps);
}

// In the last case each frame adds 0.25 s, which is 12.5 steps. The half step stays in the
// accumulator, so frames alternate between 12 and 13, and four of them give 50.
INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(StepCase{0.02f, 1, 50, 50},     // one step a frame
                                           StepCase{1 / 60.f, 1, 60, 50},  // some frames have none
                                           StepCase{1 / 30.f, 1, 30, 50},  // some frames have two
                                           StepCase{0.02f, 0, 50, 0},      // frozen
                                           StepCase{0.02f, 0.5f, 50, 25},  // slowed
                                           StepCase{1.0f, 1, 4,
                                                    50}));  // a 1 s stall counts as 0.25 s

}  // namespace

namespace {

TEST(HeadlessDriverTest, RunsWholeFramesForSeconds) {
    for (float fps : {50.0f, 60.0f, 30.0f}) {
        testkit::TestWorld world{fps};
        world.NewScene();
        world.Seconds(1);
        // Each world starts counting from zero, and rounding in lengths such as 1/60 s must not
        // add or lose a frame.
        EXPECT_EQ(Time::FrameCount(), static_cast<long long>(fps)) << fps;
    }
}

}  // namespace
