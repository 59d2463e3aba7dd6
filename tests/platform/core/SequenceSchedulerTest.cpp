#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

Lines& Journal() {
    static Lines lines;
    return lines;
}

// Notes "<tag>.<what>@<frame>" as its sequences go.
struct Timed : Component {
    std::string tag;
    void Note(const std::string& what) {
        Journal().push_back(tag + "." + what + "@" + std::to_string(Time::FrameCount()));
    }
    Sequence After(double seconds, std::string what) {
        co_await WaitSeconds{seconds};
        Note(what);
    }
    Sequence AtEndOfFrame(std::string what) {
        co_await WaitEndOfFrame{};
        Note(what);
    }
    Sequence EveryFrame() {
        for (;;) {
            co_await WaitFrame{};
            Note("frame");
        }
    }
    Sequence EveryEndOfFrame() {
        for (;;) {
            co_await WaitEndOfFrame{};
            Note("end");
        }
    }
    Sequence AtEndOfFrameStarting(Timed* earlier, Timed* later) {
        co_await WaitEndOfFrame{};
        Note("starts");
        earlier->StartSequence(earlier->AtEndOfFrame("end"));
        later->StartSequence(later->AtEndOfFrame("end"));
    }
};

class SequenceSchedulerTest : public ::testing::Test {
  protected:
    SequenceSchedulerTest() { Journal().clear(); }
    Timed* Make(const std::string& tag) {
        auto* t = scene.CreateObject(tag).AddComponent<Timed>();
        t->tag = tag;
        return t;
    }
    testkit::TestWorld world{10};  // 0.1 s frames
    Scene& scene = world.NewScene();
};

// Waits that end within the same frame resume component by component in creation order, each
// component's in the order they started, whichever ends first.
TEST_F(SequenceSchedulerTest, TimedWaitsEndingInOneFrameResumeInCreationOrder) {
    Timed* a = Make("a");
    Timed* b = Make("b");
    Timed* c = Make("c");
    c->StartSequence(c->After(0.01, "first to end"));
    b->StartSequence(b->After(0.05, "started first"));
    b->StartSequence(b->After(0.03, "started second"));
    a->StartSequence(a->After(0.09, "last to end"));
    a->StartSequence(a->After(0.25, "later"));
    world.Frames(1);
    EXPECT_EQ(Journal(), (Lines{"a.last to end@1", "b.started first@1", "b.started second@1",
                                "c.first to end@1"}));
    Journal().clear();
    world.Frames(2);
    EXPECT_EQ(Journal(), (Lines{"a.later@3"}));
}

// A wait for the end of the frame begun during that frame's end-of-frame resumption still ends
// in it when its component comes later in creation order than the one running, and in the next
// frame otherwise.
TEST_F(SequenceSchedulerTest, EndOfFrameWaitsBegunWhileEndOfFrameWaitsResume) {
    Timed* earlier = Make("earlier");
    Timed* starter = Make("starter");
    Timed* later = Make("later");
    world.Frames(1);
    starter->StartSequence(starter->AtEndOfFrameStarting(earlier, later));
    world.Frames(1);
    EXPECT_EQ(Journal(), (Lines{"starter.starts@2", "later.end@2"}));
    world.Frames(1);
    EXPECT_EQ(Journal(), (Lines{"starter.starts@2", "later.end@2", "earlier.end@3"}));
}

// However a waiting sequence ends before its time, it never resumes, and what its component
// waits for afterwards resumes on time.
TEST_F(SequenceSchedulerTest, AnEndedWaitNeverResumes) {
    const struct {
        const char* how;
        void (*end)(Timed&);
    } cases[] = {
        {"its component stops its sequences", [](Timed& t) { t.StopAllSequences(); }},
        {"its object is deactivated and activated again",
         [](Timed& t) {
             t.Object().SetActive(false);
             t.Object().SetActive(true);
         }},
        {"a parent is deactivated and activated again",
         [](Timed& t) {
             t.Object().Parent()->SetActive(false);
             t.Object().Parent()->SetActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Journal().clear();
        SceneObject& parent = scene.CreateObject("P");
        auto* t = scene.CreateObject("T", &parent).AddComponent<Timed>();
        t->tag = "t";
        t->StartSequence(t->After(0.15, "old"));
        world.Frames(1);
        c.end(*t);
        t->StartSequence(t->After(0.25, "new"));
        const long long resumes = Time::FrameCount() + 3;
        world.Frames(5);
        EXPECT_EQ(Journal(), (Lines{"t.new@" + std::to_string(resumes)}));
    }
}

// A component destroyed with waits of every kind pending runs to the end of the frame and is
// then freed; the frames after it, past every wait's end, must not touch it (the sanitizers
// watch).
TEST_F(SequenceSchedulerTest, DestroyedWaitersAreForgotten) {
    Timed* gone = Make("gone");
    Timed* stays = Make("stays");
    gone->StartSequence(gone->After(0.15, "timed"));
    gone->StartSequence(gone->EveryFrame());
    gone->StartSequence(gone->EveryEndOfFrame());
    stays->StartSequence(stays->After(0.15, "timed"));
    scene.Destroy(gone->Object());
    world.Frames(5);
    EXPECT_EQ(Journal(), (Lines{"gone.frame@1", "gone.end@1", "stays.timed@2"}));
}

}  // namespace
