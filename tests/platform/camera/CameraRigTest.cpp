#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/FollowCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

// A main camera made first, so that anything the virtual cameras do in their own late hooks
// comes after its hooks in the frame.
struct Rig {
    Rig() {
        world.GetEngine().AddModule<CameraRig>();
        Scene& scene = world.NewScene("Rig");
        main = scene.CreateObject("Main Camera").AddComponent<Camera>();
        main->orthographicSize = 1;
    }
    VirtualCamera& Virtual(const char* name, Vector2 at, float lens, int priority) {
        SceneObject& o = world.GetScene().CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto* v = o.AddComponent<VirtualCamera>();
        v->lensOrthographicSize = lens;
        v->priority = priority;
        return *v;
    }
    testkit::TestWorld world;
    Camera* main = nullptr;
};

TEST(CameraRig, MainCameraTakesTheLiveVirtualCamerasView) {
    Rig rig;
    rig.Virtual("Low", {1, 2}, 3, 5);
    VirtualCamera& high = rig.Virtual("High", {4, 5}, 7, 20);
    high.GetTransform().SetRotation(30);
    rig.world.Frames(1);
    EXPECT_EQ(rig.main->GetTransform().Position(), (Vector2{4, 5}));
    EXPECT_FLOAT_EQ(rig.main->GetTransform().Rotation(), 30);
    EXPECT_FLOAT_EQ(rig.main->orthographicSize, 7);
    // Switched off, the next one by priority takes over.
    high.SetEnabled(false);
    rig.world.Frames(1);
    EXPECT_EQ(rig.main->GetTransform().Position(), (Vector2{1, 2}));
    EXPECT_FLOAT_EQ(rig.main->orthographicSize, 3);
}

TEST(CameraRig, ATieGoesToTheVirtualCameraEnabledLast) {
    Rig rig;
    VirtualCamera& first = rig.Virtual("First", {1, 0}, 2, 10);
    rig.Virtual("Second", {2, 0}, 4, 10);
    rig.world.Frames(1);
    EXPECT_FLOAT_EQ(rig.main->orthographicSize, 4);
    first.SetEnabled(false);
    first.SetEnabled(true);
    rig.world.Frames(1);
    EXPECT_FLOAT_EQ(rig.main->orthographicSize, 2);
}

TEST(CameraRig, FollowTargetAndFollowCameraAreSeenInTheSameFrame) {
    Rig rig;
    SceneObject& target = rig.world.GetScene().CreateObject("Target");
    target.GetTransform().SetPosition({3, -2});
    VirtualCamera& locked = rig.Virtual("Locked", {0, 0}, 5, 10);
    locked.follow = &target;
    rig.world.Frames(1);
    EXPECT_EQ(rig.main->GetTransform().Position(), (Vector2{3, -2}));
    // A damped follow camera on the live virtual camera moves it in the late hooks, after the
    // main camera's own; the main camera still shows where it got to in that frame.
    locked.SetEnabled(false);
    VirtualCamera& damped = rig.Virtual("Damped", {0, 0}, 5, 10);
    auto* follow = damped.Object().AddComponent<FollowCamera>();
    follow->target = &target;
    rig.world.Frames(1);
    target.GetTransform().SetPosition({6, -2});
    rig.world.Frames(1);
    const Vector2 at = damped.GetTransform().Position();
    EXPECT_GT(at.x, 3.0f);
    EXPECT_LT(at.x, 6.0f);
    EXPECT_EQ(rig.main->GetTransform().Position(), at);
}

TEST(CameraRig, WithoutALiveVirtualCameraTheMainCameraIsLeftAlone) {
    Rig rig;
    rig.main->GetTransform().SetPosition({9, 9});
    rig.world.Frames(2);
    EXPECT_EQ(rig.main->GetTransform().Position(), (Vector2{9, 9}));
    EXPECT_FLOAT_EQ(rig.main->orthographicSize, 1);
}

}  // namespace
