/*
 * Tests how cameras keep a chosen world width on screen, and how a trigger widens that width over
 * time. The fit is orthographic size = sceneWidth / screen width * screen height / 2. ScaleCamera
 * applies it on every frame, while ScaleVirtualCamera does so only when its inputs change, and
 * logs a line each time that FitLines counts. The zoom trigger switches the follow camera off,
 * then moves the scaled camera and raises its sceneWidth frame by frame. The last test checks
 * which widths are accepted when components load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ComponentLoad.h"
#include "TestWorld.h"
#include "camera/ScaleCamera.h"
#include "camera/ScaleVirtualCamera.h"
#include "camera/StopAndZoomCameraOTE.h"
#include "platform/camera/FollowCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/Player.h"

using namespace platform;
using Dusklore::ScaleCamera;
using Dusklore::ScaleVirtualCamera;
using Dusklore::StopAndZoomCameraOTE;

namespace {

// Each refit logs one line beginning with "scene ", so this count is the number of refits so far.
// rfind with position 0 matches only at the start of a line.
int FitLines(const testkit::TestWorld& world) {
    const auto& lines = world.LogLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("scene ", 0) == 0;
    }));
}

// A world with one object carrying both the lens and the component that fits it. The pointers lead
// into the world's scene, so they are good only as long as this struct lives.
struct VirtualFit {
    VirtualFit() {
        SceneObject& o = world.NewScene("Fit").CreateObject("Menu Camera");
        lens = o.AddComponent<VirtualCamera>();
        fit = o.AddComponent<ScaleVirtualCamera>();
    }
    testkit::TestWorld world;
    VirtualCamera* lens = nullptr;
    ScaleVirtualCamera* fit = nullptr;
};

TEST(ScaleVirtualCamera, APortraitPhoneShowsTenUnitsAcross) {
    VirtualFit f;
    f.world.Frames(1);
    // 10 units over 1080 pixels, times 1920, halved: 10 * 1920 / 1080 / 2 = 8.888889.
    EXPECT_FLOAT_EQ(f.lens->lensOrthographicSize, 8.888889f);
    const auto& lines = f.world.LogLines();
    const auto start = std::find(lines.begin(), lines.end(), "start");
    ASSERT_NE(start, lines.end());
    // Guards the line after "start" before it is read; the first fit must be logged directly after
    // it.
    ASSERT_NE(start + 1, lines.end());
    EXPECT_EQ(*(start + 1), "scene 10 screen 1080:1920 orth 8.888889");
    f.world.Frames(5);
    // Five more frames with nothing changed must add no second line.
    EXPECT_EQ(FitLines(f.world), 1);
}

TEST(ScaleVirtualCamera, TurningTheScreenRefitsOnce) {
    VirtualFit f;
    f.world.Frames(1);
    Screen::SetSize(1920, 1080);
    f.world.Frames(3);
    // With the sides swapped the width still spans 10 units: 10 * 1080 / 1920 / 2 = 2.8125.
    EXPECT_FLOAT_EQ(f.lens->lensOrthographicSize, 2.8125f);
    EXPECT_EQ(FitLines(f.world), 2);
    EXPECT_TRUE(f.world.Logged("scene 10 screen 1920:1080 orth 2.8125"));
}

TEST(ScaleVirtualCamera, AWidthChangeRefitsAtTheNextFrameUnlessItIsTiny) {
    VirtualFit f;
    f.world.Frames(1);
    // Half of 0.00001: the two triples count as the same.
    f.fit->sceneWidth = 10.000005f;
    f.world.Frames(1);
    EXPECT_EQ(FitLines(f.world), 1);
    f.fit->sceneWidth = 12;
    f.world.Frames(1);
    EXPECT_EQ(FitLines(f.world), 2);
    EXPECT_FLOAT_EQ(f.lens->lensOrthographicSize, 12.0f * 1920 / 1080 * 0.5f);
}

TEST(ScaleCamera, FitsEveryFrame) {
    testkit::TestWorld world;
    SceneObject& o = world.NewScene("Fit").CreateObject("Main Camera");
    auto* camera = o.AddComponent<Camera>();
    o.AddComponent<ScaleCamera>();
    world.Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.888889f);
    // Overwrites the fitted size from outside. The next frame must put it back although neither
    // the screen nor the width has changed, which a fit made only on change would not do.
    camera->orthographicSize = 1;
    world.Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.888889f);
    Screen::SetSize(1920, 1080);
    world.Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.8125f);
}

// A camera following a walker, and a zoom trigger at (5, 3) the walker stands in from the
// start. The walker's Player is switched off: only its presence counts.
struct Zoom {
    // The walker starts at (4.5, 3) with radius 0.2, well inside the box, which spans x 4 to 6 and
    // y 2 to 4. The follow offset cancels the walker's position, so the camera rests at (0, 0)
    // until the trigger takes over.
    Zoom() {
        world.GetEngine().AddModule<PhysicsWorld>();
        Scene& scene = world.NewScene("Zoom");
        SceneObject& cam = scene.CreateObject("Main Camera");
        cam.AddComponent<Camera>();
        scale = cam.AddComponent<ScaleCamera>();
        follow = cam.AddComponent<FollowCamera>();
        SceneObject& walker = scene.CreateObject("Player");
        walker.GetTransform().SetPosition({4.5f, 3});
        walker.AddComponent<Rigidbody2D>();
        walker.AddComponent<CircleCollider2D>()->radius = 0.2f;
        walker.AddComponent<Dusklore::Player>()->SetEnabled(false);
        follow->target = &walker;
        follow->offset = {-4.5f, -3};
        SceneObject& zone = scene.CreateObject("Zoom");
        zone.GetTransform().SetPosition({5, 3});
        auto* box = zone.AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        zoom = zone.AddComponent<StopAndZoomCameraOTE>();
        zoom->followCamera = follow;
        zoom->scaleCamera = scale;
    }
    // Runs frames until the trigger has stopped the follow camera; the zoom has then had one
    // frame.
    void UntilEntered() {
        // Ten frames is the limit, so a trigger that never fires fails the check below instead of
        // looping forever. That ASSERT leaves only this method; the calling test carries on.
        for (int i = 0; i < 10 && follow->Enabled(); ++i) world.Frames(1);
        ASSERT_FALSE(follow->Enabled());
    }
    testkit::TestWorld world;
    ScaleCamera* scale = nullptr;
    FollowCamera* follow = nullptr;
    StopAndZoomCameraOTE* zoom = nullptr;
};

TEST(StopAndZoomCameraOTE, WidensToSixteenOverFiveSecondsWhileGlidingToTheTrigger) {
    Zoom z;
    z.UntilEntered();
    const Vector2 from{0, 0};
    const Vector2 to{5, 3};
    // 2.5 s after the entry: half way.
    z.world.Frames(124);
    EXPECT_NEAR(z.scale->sceneWidth, 13.0f, 1e-3f);
    const Vector2 half = Vector2::Lerp(from, to, 0.5f);
    EXPECT_NEAR(z.scale->GetTransform().Position().x, half.x, 1e-3f);
    EXPECT_NEAR(z.scale->GetTransform().Position().y, half.y, 1e-3f);
    // Done, and held.
    z.world.Seconds(4);
    EXPECT_FLOAT_EQ(z.scale->sceneWidth, 16);
    EXPECT_EQ(z.scale->GetTransform().Position(), to);
    EXPECT_FLOAT_EQ(z.scale->GetComponent<Camera>()->orthographicSize, 16.0f / 1080 * 0.5f * 1920);
}

TEST(StopAndZoomCameraOTE, HoldsStillWhileTimeStands) {
    Zoom z;
    z.UntilEntered();
    // 50 frames with the entry's own, one second into the five, so the zoom is still under way
    // when time stops.
    z.world.Frames(49);
    const float width = z.scale->sceneWidth;
    Time::SetTimeScale(0);
    z.world.Frames(50);
    EXPECT_FLOAT_EQ(z.scale->sceneWidth, width);
    // The scale goes back to 1 both to show that the zoom resumes and because it is set through a
    // static call, not on this world.
    Time::SetTimeScale(1);
    z.world.Frames(1);
    EXPECT_GT(z.scale->sceneWidth, width);
}

TEST(StopAndZoomCameraOTE, WithoutACameraItStillStopsTheFollowCamera) {
    Zoom z;
    // Cleared before the first frame, so the trigger never sees a camera to widen. The follow
    // camera must still stop, which UntilEntered checks.
    z.zoom->scaleCamera = nullptr;
    z.UntilEntered();
    z.world.Frames(50);
    EXPECT_FLOAT_EQ(z.scale->sceneWidth, 10);
}

TEST(StopAndZoomCameraOTE, AnythingButThePlayerIsIgnored) {
    Zoom z;
    Scene& scene = z.world.GetScene();
    SceneObject& rock = scene.CreateObject("Rock");
    // Inside the zone, so it would set the trigger off if any body could. Moving the walker out
    // leaves the rock as the only candidate.
    rock.GetTransform().SetPosition({5, 3.5f});
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<CircleCollider2D>()->radius = 0.2f;
    // The walker steps away before anything can happen.
    scene.Find("Player")->GetTransform().SetPosition({-20, 0});
    z.world.Frames(20);
    EXPECT_TRUE(z.follow->Enabled());
    EXPECT_FLOAT_EQ(z.scale->sceneWidth, 10);
}

// A scene width of nothing would give the camera a view of nothing, which the drawing divides by.
TEST(ScaleCameraRanges, SceneWidthsOfNothingOrBeyondTheDrawingAreRefusedAtLoad) {
    testkit::TestWorld world;
    const struct {
        const char* component;
        const char* place;  // empty: loads
    } cases[] = {
        {R"({"class": "ScaleCamera", "sceneWidth": 0})", "sceneWidth"},
        {R"({"class": "ScaleCamera", "sceneWidth": 1e30})", "sceneWidth"},
        {R"({"class": "ScaleVirtualCamera", "sceneWidth": -10})", "sceneWidth"},
        {R"({"class": "StopAndZoomCameraOTE", "zoomValue": 0})", "zoomValue"},
        {R"({"class": "ScaleCamera", "sceneWidth": 0.01})", ""},
        {R"({"class": "ScaleVirtualCamera", "sceneWidth": 10000})", ""},
    };
    for (const auto& c : cases) {
        const std::string error = testkit::ComponentLoadError(c.component);
        if (std::string(c.place).empty()) {
            EXPECT_EQ(error, "") << c.component;
        } else {
            // Only the start of the message is compared: the field's place and the opening words.
            // The limits that follow are left free to differ between components.
            EXPECT_EQ(
                error.rfind(testkit::ComponentFieldPlace(c.place) + "expected a number from ", 0),
                0u)
                << error;
        }
    }
}

}  // namespace
