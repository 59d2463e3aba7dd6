/*
 * Checks the stage HUD: its timer and clap displays, stealth gauge, stealth switch and
 * notification line. HudRig builds a HUD with its displays wired, and the tests drive it through
 * its public calls while stepping a world of fixed frame rate. Timer and notification tests depend
 * on exact frame counts, because refreshes, holds and fades are measured in game time. The
 * progress store is shared by the whole program, so the rig resets it before building anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "stage/FadeGraphics.h"
#include "stage/Hud.h"

using namespace platform;
using Dusklore::DataManager;
using Dusklore::FadeGraphics;
using Dusklore::Hud;

namespace {

// A HUD built in code with every display, its Start already run.
struct HudRig {
    explicit HudRig(float fps) : world(fps) {
        DataManager::Reset();
        Scene& scene = world.NewScene("Stage1");
        SceneObject& root = scene.CreateObject("Hud");
        timer = scene.CreateObject("Timer", &root).AddComponent<RichTextLabel>();
        claps = scene.CreateObject("Claps", &root).AddComponent<RichTextLabel>();
        SceneObject& line = scene.CreateObject("Notification", &root);
        notification = line.AddComponent<Text>();
        // The fade sits on the text's own object; a notification text without one is changed but
        // not faded.
        line.AddComponent<FadeGraphics>();
        slider = scene.CreateObject("Stealth", &root).AddComponent<Slider>();
        hud = root.AddComponent<Hud>();
        hud->timerLabel = timer;
        hud->clapsNum = claps;
        hud->notificationText = notification;
        hud->stealthSlider = slider;
        // The displays are assigned before this frame, so the HUD's Start already finds them.
        world.Frames(1);
    }

    // Frames, of the next `frames`, in which both displays were rewritten.
    std::vector<int> RefreshedFrames(int frames) {
        std::vector<int> refreshed;
        for (int i = 1; i <= frames; ++i) {
            // Both texts are emptied before the frame, so a text present afterwards must have been
            // written in that frame, even if its value is the same as before.
            timer->text.clear();
            claps->text.clear();
            world.Frames(1);
            // The two displays must refresh together, which is why looking at the timer alone is
            // enough below.
            EXPECT_EQ(timer->text.empty(), claps->text.empty()) << "frame " << i;
            if (!timer->text.empty()) refreshed.push_back(i);
        }
        return refreshed;
    }

    testkit::TestWorld world;
    RichTextLabel* timer = nullptr;
    RichTextLabel* claps = nullptr;
    Text* notification = nullptr;
    Slider* slider = nullptr;
    Hud* hud = nullptr;
};

TEST(HudTimer, RefreshNeedsStrictlyMoreThanTheIntervalSinceTheLast) {
    // Binary-exact frame times put the gap exactly on the interval or past it.
    struct Case {
        float fps;
        float interval;
        std::vector<int> refreshed;
    };
    // A frame at 16 a second is 0.0625 s, exact in binary, so the sums carry no rounding. With
    // 0.125 the refresh waits for the third frame, at 0.1875 s, and frames 1, 4, 7 and 10 result.
    const Case cases[] = {
        {16, 0.125f, {1, 4, 7, 10}},       // two frames are exactly 0.125 s: not enough
        {16, 0.12f, {1, 3, 5, 7, 9, 11}},  // two frames are just past 0.12 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        HudRig rig(c.fps);
        rig.hud->updateInterval = c.interval;
        rig.hud->StartTimer();
        EXPECT_EQ(rig.RefreshedFrames(12), c.refreshed);
    }
}

TEST(HudTimer, AtTwentyFramesASecondTheDefaultIntervalRefreshesEverySecondOrThirdFrame) {
    HudRig rig(20);
    rig.hud->StartTimer();
    const std::vector<int> refreshed = rig.RefreshedFrames(60);
    ASSERT_FALSE(refreshed.empty());
    EXPECT_EQ(refreshed.front(), 1);
    // 0.05 s has no exact binary form, so summed frame times may land on either side of the
    // interval. Gaps of about 0.1 s and 0.15 s are both accepted rather than a fixed list of
    // frames.
    for (std::size_t i = 1; i < refreshed.size(); ++i) {
        const int gap = refreshed[i] - refreshed[i - 1];
        EXPECT_TRUE(gap == 2 || gap == 3) << "gap " << gap << " before frame " << refreshed[i];
    }
}

TEST(HudTimer, ShowsTwoDecimalsAndTheStockAsLastCached) {
    HudRig rig(16);
    DataManager::SetClaps(7);
    rig.hud->StartTimer();
    rig.world.Frames(15);  // refreshed every second frame, last at 0.9375 s
    EXPECT_EQ(rig.timer->text, "0.94");
    EXPECT_EQ(rig.claps->text, "7");
    // The stock changes after the last refresh and the timer stops before another frame runs, so
    // the label keeps 7. The elapsed time likewise stays at 15 frames of 0.0625 s.
    DataManager::SetClaps(5);
    rig.hud->StopTimer();
    rig.world.Frames(16);
    EXPECT_EQ(rig.claps->text, "7");
    EXPECT_EQ(rig.hud->GetElapsedTime(), 0.9375f);
}

TEST(HudTimer, APausedMinuteAddsNothing) {
    HudRig rig(50);
    rig.hud->StartTimer();
    rig.world.Frames(50);
    const float before = rig.hud->GetElapsedTime();
    Time::SetTimeScale(0);
    // 3000 frames at 50 a second are a minute of frames, but at time scale 0 they add no game
    // time.
    rig.world.Frames(3000);
    EXPECT_EQ(rig.hud->GetElapsedTime(), before);
    Time::SetTimeScale(1);
    rig.world.Frames(50);
    EXPECT_NEAR(rig.hud->GetElapsedTime(), before + 1.0f, 1e-4);
}

TEST(HudStealth, GaugeLightsUpOnlyAboveTheQuietBand) {
    // The bound 0.4 itself still counts as quiet; the multiplier changes to 2 only past it, as
    // 0.41 shows.
    HudRig rig(50);
    // Speed, the multiplier expected.
    const std::pair<float, float> cases[] = {{0, 1}, {0.4f, 1}, {0.41f, 2}, {1, 2}};
    for (auto [speed, multiplier] : cases) {
        SCOPED_TRACE(speed);
        rig.hud->SetStealthSlider(speed);
        EXPECT_EQ(rig.slider->Value(), speed);
        EXPECT_EQ(rig.slider->ColorMultiplier(), multiplier);
    }
    rig.hud->stealthSlider = nullptr;
    rig.hud->SetStealthSlider(0.9f);
    // The slider keeps the 1 from the last case, since the HUD no longer refers to it when 0.9 is
    // set.
    EXPECT_EQ(rig.slider->Value(), 1.0f);
}

TEST(HudStealth, SetTurtleRaisesEveryTimeToHandlersInOrder) {
    HudRig rig(50);
    EXPECT_FALSE(rig.hud->Turtle());
    EXPECT_EQ(rig.hud->OnTurtleSet.HandlerCount(), 1);  // the do-nothing one
    std::vector<std::string> calls;
    const platform::Connection a = rig.hud->OnTurtleSet.Add(
        [&](bool on) { calls.push_back(std::string("a") + (on ? "1" : "0")); });
    const platform::Connection b = rig.hud->OnTurtleSet.Add(
        [&](bool on) { calls.push_back(std::string("b") + (on ? "1" : "0")); });
    rig.hud->SetTurtle(true);
    // Setting the same value again is no change, yet the handlers must hear of it: a1 and b1 are
    // expected twice.
    rig.hud->SetTurtle(true);
    EXPECT_TRUE(rig.hud->Turtle());
    rig.hud->ToggleTurtle();
    EXPECT_FALSE(rig.hud->Turtle());
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1", "b1", "a0", "b0"}));
}

TEST(HudNotification, FadesInHoldsThreeSecondsAndFadesOut) {
    HudRig rig(50);
    rig.hud->SetNotificationText("Still Water");
    EXPECT_TRUE(rig.world.Logged("setting transition text"));
    EXPECT_EQ(rig.notification->text, "Still Water");
    EXPECT_TRUE(rig.notification->Object().ActiveSelf());
    // Half alpha after 0.5 s means a fade-in of one second. The fade-out takes as long, so the
    // line is hidden after 200 frames, at 4.0 s.
    rig.world.Frames(25);
    EXPECT_NEAR(rig.notification->DisplayAlpha(), 0.5f, 1e-4);
    rig.world.Frames(125);  // 3.0 s: the fade-out begins
    EXPECT_EQ(rig.notification->DisplayAlpha(), 1.0f);
    rig.world.Frames(25);
    EXPECT_NEAR(rig.notification->DisplayAlpha(), 0.5f, 1e-4);
    rig.world.Frames(25);
    EXPECT_FALSE(rig.notification->Object().ActiveSelf());
}

TEST(HudNotification, ASecondTextWithinTheHoldIsCutShortByTheFirstFadeOut) {
    HudRig rig(50);
    rig.hud->SetNotificationText("one");
    rig.world.Frames(100);
    rig.hud->SetNotificationText("two");
    // The second text comes at 2.0 s but does not cancel the first one's fade-out, due at 3.0 s.
    // It is half gone at 3.5 s and hidden at 4.0 s, after two seconds instead of four.
    rig.world.Frames(75);  // 3.5 s after the first: its fade-out is half done
    EXPECT_EQ(rig.notification->text, "two");
    EXPECT_NEAR(rig.notification->DisplayAlpha(), 0.5f, 1e-4);
    rig.world.Frames(25);
    EXPECT_FALSE(rig.notification->Object().ActiveSelf());
}

TEST(HudNotification, WithoutFadeTheTextJustChangesAndWithoutALineItOnlyLogs) {
    HudRig rig(50);
    Text* plain = rig.world.GetScene().CreateObject("Plain").AddComponent<Text>();
    rig.hud->notificationText = plain;
    rig.hud->SetNotificationText("no fade");
    EXPECT_EQ(plain->text, "no fade");
    // Six seconds, longer than the four a faded notification lasts, so a hide still to come would
    // show up here.
    rig.world.Frames(300);
    EXPECT_TRUE(plain->Object().ActiveSelf());
    EXPECT_EQ(plain->DisplayAlpha(), 1.0f);
    EXPECT_EQ(rig.hud->RunningSequenceCount(), 0);

    rig.hud->notificationText = nullptr;
    // The log already holds earlier lines, so the count is taken first to prove that the call adds
    // exactly one.
    const std::size_t before = rig.world.LogLines().size();
    rig.hud->SetNotificationText("nowhere");
    EXPECT_EQ(rig.hud->RunningSequenceCount(), 0);
    ASSERT_EQ(rig.world.LogLines().size(), before + 1);
    EXPECT_EQ(rig.world.LogLines().back(), "setting transition text");
}

}  // namespace
