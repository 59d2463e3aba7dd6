#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestWorld.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

// Walks along x at 2 units a second from x = 0 until `stopAt` seconds of game time, then
// stands; where it is depends on the time only, not on the frame rate.
struct Walker : Component {
    void Update() override {
        const double t = std::min(Time::GameTime(), stopAt);
        GetTransform().SetPosition({static_cast<float>(2 * t), 0});
    }
    double stopAt = 1;
};

constexpr Vector2 kOffset{0, 1};

struct Rig {
    explicit Rig(float fps, bool withTarget = true) : world(fps) {
        Scene& scene = world.NewScene("Follow");
        SceneObject& walker = scene.CreateObject("Player");
        walker.AddComponent<Walker>();
        SceneObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({-10, -10});
        cam.AddComponent<Camera>();
        follow = cam.AddComponent<FollowCamera>();
        follow->target = withTarget ? &walker : nullptr;
        follow->offset = kOffset;
        follow->smoothTime = 0.35f;
        target = &walker;
    }
    Vector2 CameraAt() const { return follow->GetTransform().Position(); }
    Vector2 Goal() const { return target->GetTransform().Position() + kOffset; }

    testkit::TestWorld world;
    FollowCamera* follow = nullptr;
    SceneObject* target = nullptr;
};

TEST(FollowCameraTest, OpensOverTheTarget) {
    Rig rig(50);
    rig.target->GetComponent<Walker>()->stopAt = 0;
    rig.world.Frames(1);
    EXPECT_EQ(rig.CameraAt(), (Vector2{0, 1}));
    EXPECT_EQ(rig.follow->Velocity(), (Vector2{}));
}

TEST(FollowCameraTest, TrailsAMovingTargetAndSettlesWithoutPassingIt) {
    Rig rig(50);
    float lastX = -1;
    float largestLag = 0;
    for (int frame = 0; frame < 200; ++frame) {
        rig.world.Frames(1);
        const Vector2 at = rig.CameraAt();
        // Behind the target, never past it, and never backing off.
        EXPECT_LE(at.x, rig.Goal().x) << "frame " << frame;
        EXPECT_GE(at.x, lastX) << "frame " << frame;
        EXPECT_FLOAT_EQ(at.y, kOffset.y);
        largestLag = std::max(largestLag, rig.Goal().x - at.x);
        lastX = at.x;
    }
    // At 2 units a second a 0.35 s spring trails by about its speed times its smoothing time.
    EXPECT_GT(largestLag, 0.5f);
    EXPECT_LT(largestLag, 1.0f);
    // Four seconds after the target stopped the camera is over it.
    EXPECT_NEAR(rig.CameraAt().x, 2.0f, 1e-3f);
}

// Camera x at 0.5, 1.1 and 1.5 s: mid-walk, just after the stop, and on the way in. One world
// runs at a time, so each rate gets its own.
std::vector<float> CourseAt(float fps) {
    Rig rig(fps);
    std::vector<float> xs;
    for (double more : {0.5, 0.6, 0.4}) {
        rig.world.Seconds(more);
        xs.push_back(rig.CameraAt().x);
    }
    return xs;
}

TEST(FollowCameraTest, SameCourseAtThirtyAndSixtyFramesASecond) {
    const std::vector<float> slow = CourseAt(30);
    const std::vector<float> fast = CourseAt(60);
    ASSERT_EQ(slow.size(), fast.size());
    for (std::size_t i = 0; i < slow.size(); ++i) {
        EXPECT_NEAR(slow[i], fast[i], 0.02f) << "sample " << i;
    }
}

TEST(FollowCameraTest, WithoutTargetStaysPut) {
    Rig rig(50, false);
    rig.world.Frames(100);
    EXPECT_EQ(rig.CameraAt(), (Vector2{-10, -10}));
}

}  // namespace
