#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdRecorder.h"
#include "TestWorld.h"
#include "platform/ads/LocalAdPanel.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace platform;
using testkit::AdRecorder;

namespace {

using Calls = std::vector<std::string>;

// Ready 1 s after initialising, interstitials of 8 s skippable after 3, rewarded ads of 12 s;
// 50 frames a second.
struct Local {
    // Only the mode and the loading time are set here; the ad lengths are the defaults of
    // LocalAdOptions, so changing those defaults shifts the times used in the tests. The engine
    // holds the module, and the fixture merely keeps its address.
    explicit Local(LocalAdOptions::Mode mode = LocalAdOptions::Mode::Normal) {
        LocalAdOptions o;
        o.mode = mode;
        o.readySeconds = 1;
        service = &world.GetEngine().AddModule<LocalAdService>(
            std::vector<AdSettings::Placement>{{"video", false}, {"rewardedVideo", true}}, o);
        world.NewScene("Ads");
        service->AddListener(recorder);
    }
    // Waits a little past the 1 s loading time, then drops the "ready" calls so that a test
    // compares only what it caused itself. In NotReady mode the wait passes without anything
    // becoming ready.
    void InitialiseAndWait() {
        service->Initialize("dusklore.test", true);
        world.Seconds(1.1);
        recorder.calls.clear();
    }
    // Looks the panel up afresh in the current scene, so the answer is null once the ad has ended
    // and stays right after a scene change. Don't keep the pointer across either.
    SceneObject* Panel() { return world.GetScene().Find("Test Ad"); }
    // Finds the button while it is still inactive as well, which lets a test check that it exists
    // but is hidden.
    SceneObject* CloseButton() { return world.GetScene().Find("Test Ad/Close"); }

    testkit::TestWorld world;
    LocalAdService* service = nullptr;
    AdRecorder recorder;
};

TEST(LocalAdService, PlacementsGetReadyAShortWhileAfterInitialising) {
    Local l;
    // Time before Initialize doesn't count towards loading: after these 3 s the placements still
    // need their full second.
    l.world.Seconds(3);
    EXPECT_FALSE(l.service->IsReady("video"));
    EXPECT_TRUE(l.recorder.calls.empty());
    l.service->Initialize("dusklore.test", true);
    l.world.Seconds(0.9);
    EXPECT_FALSE(l.service->IsReady("video"));
    l.world.Seconds(0.2);
    EXPECT_TRUE(l.service->IsReady("video"));
    EXPECT_TRUE(l.service->IsReady("rewardedVideo"));
    EXPECT_FALSE(l.service->IsReady("banner"));
    // The calls come in the order in which the placements were given to the service.
    EXPECT_EQ(l.recorder.calls, (Calls{"ready video", "ready rewardedVideo"}));
}

TEST(LocalAdService, WithoutAGameIdentifierItStaysUninitialised) {
    Local l;
    l.service->Initialize("", true);
    l.world.Seconds(3);
    EXPECT_FALSE(l.service->IsInitialized());
    EXPECT_FALSE(l.service->IsReady("video"));
    // Show on an uninitialised service is answered with an error call of its own, in addition to
    // the one from Initialize.
    l.service->Show("video");
    l.world.Frames(1);
    EXPECT_EQ(l.recorder.calls, (Calls{"error ad service not initialised: no game identifier",
                                       "error ad service not initialised: cannot show \"video\""}));
}

TEST(LocalAdService, CallbacksWaitForTheFrameStep) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("video");
    EXPECT_TRUE(l.recorder.calls.empty());
    // The start is already queued but not delivered, so game code is never called back from inside
    // its own Show call.
    EXPECT_EQ(l.service->PendingCallbackCount(), 1);
    l.world.Frames(1);
    EXPECT_EQ(l.recorder.calls, (Calls{"start video"}));
}

TEST(LocalAdService, AnInterstitialShowsAPanelThatCanBeSkippedAfterAFewSeconds) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("video");
    ASSERT_NE(l.Panel(), nullptr);
    EXPECT_EQ(l.Panel()->GetComponent<Canvas>()->sortingOrder, LocalAdPanel::kSortingOrder);
    EXPECT_EQ(l.world.GetScene().Find("Test Ad/Card/Badge")->GetComponent<Text>()->text, "TEST AD");
    // Showing uses up the loaded ad at once, before any frame has run.
    EXPECT_FALSE(l.service->IsReady("video"));
    l.world.Seconds(2.9);
    EXPECT_FALSE(l.CloseButton()->ActiveSelf());
    // The countdown rounds up: 8 - 2.9 leaves 5.1 s, shown as 6.
    EXPECT_EQ(l.world.GetScene().Find("Test Ad/Card/Countdown")->GetComponent<Text>()->text, "6");
    // Brings the total to 3.1 s, just past the 3 s after which an interstitial may be closed.
    l.world.Seconds(0.2);
    ASSERT_TRUE(l.CloseButton()->ActiveSelf());
    // A skipped interstitial has still been seen.
    EXPECT_TRUE(l.CloseButton()->GetComponent<Button>()->Press());
    l.world.Frames(1);
    EXPECT_EQ(l.recorder.calls, (Calls{"start video", "finish video Finished"}));
    EXPECT_EQ(l.Panel(), nullptr);
    EXPECT_TRUE(l.world.Logged("test ad \"video\" ended: Finished"));
    // It loads again.
    l.world.Seconds(1.1);
    // Loading restarts when the ad ends and takes the same 1 s as the first time.
    EXPECT_TRUE(l.service->IsReady("video"));
}

TEST(LocalAdService, ARewardedAdClosedEarlyIsSkippedAndOneWatchedThroughFinishes) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("rewardedVideo");
    l.world.Seconds(2);
    // The rewarded ad can be closed too, here after 2 of its 12 s, but then the result is Skipped,
    // where a closed interstitial gives Finished. Code that hands out a reward has to look at the
    // result.
    ASSERT_TRUE(l.CloseButton()->ActiveSelf());
    l.CloseButton()->GetComponent<Button>()->Press();
    // Long enough both to deliver the finish and to load the placement again; without the wait the
    // second Show would find it not ready.
    l.world.Seconds(1.1);
    l.service->Show("rewardedVideo");
    // Nobody presses the button this time: the ad ends by itself at 12 s.
    l.world.Seconds(12.1);
    EXPECT_EQ(l.recorder.calls,
              (Calls{"start rewardedVideo", "finish rewardedVideo Skipped", "ready rewardedVideo",
                     "start rewardedVideo", "finish rewardedVideo Finished"}));
}

TEST(LocalAdService, AdsRunOnRealTimeWhileTheGameIsPaused) {
    Local l;
    l.InitialiseAndWait();
    Time::SetTimeScale(0);
    l.service->Show("video");
    // Just past the 8 s length. Counted in scaled time the ad would stand still at zero and leave
    // the player stuck behind the panel.
    l.world.Seconds(8.1);
    EXPECT_EQ(l.recorder.calls, (Calls{"start video", "finish video Finished"}));
}

TEST(LocalAdService, AnAdShownWhileAnotherShowsIsRefused) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("video");
    l.service->Show("rewardedVideo");
    l.world.Frames(1);
    // The refused ad gets an error but no start or finish, and the running one goes on
    // undisturbed.
    EXPECT_EQ(l.recorder.calls,
              (Calls{"start video", "error an ad is already showing: \"rewardedVideo\" refused"}));
    EXPECT_EQ(l.service->Showing(), "video");
}

TEST(LocalAdService, NotReadyModeNeverGetsReady) {
    Local l(LocalAdOptions::Mode::NotReady);
    l.InitialiseAndWait();
    l.world.Seconds(5);
    // The helper cleared the recorded calls, so readiness is asked of the service directly, 6.1 s
    // after initialising.
    EXPECT_FALSE(l.service->IsReady("video"));
    l.service->Show("video");
    l.world.Frames(1);
    EXPECT_EQ(l.recorder.calls, (Calls{"error placement \"video\" is not ready"}));
}

TEST(LocalAdService, FailModeGetsReadyButEveryShowFails) {
    Local l(LocalAdOptions::Mode::Fail);
    l.InitialiseAndWait();
    EXPECT_TRUE(l.service->IsReady("rewardedVideo"));
    l.service->Show("rewardedVideo");
    EXPECT_EQ(l.Panel(), nullptr);
    l.world.Frames(1);
    // A failed ad still gets a finish call after its error, though it never had a start. A game
    // that waits for the finish before going on is therefore released.
    EXPECT_EQ(l.recorder.calls, (Calls{"error test ad \"rewardedVideo\" failed to play",
                                       "finish rewardedVideo Failed"}));
}

TEST(LocalAdService, ThePanelFollowsTheAdIntoTheNextScene) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("rewardedVideo");
    l.world.Seconds(1);
    l.world.NewScene("Next");
    // The lookup runs in the new scene, so a result here means the panel is present there and not
    // just left behind in the old one.
    ASSERT_NE(l.Panel(), nullptr);
    // 1 + 11.1 s is just past the 12 s length. Had the change of scene restarted the ad, it would
    // still be showing now.
    l.world.Seconds(11.1);
    EXPECT_EQ(l.Panel(), nullptr);
    EXPECT_EQ(l.recorder.calls.back(), "finish rewardedVideo Finished");
}

TEST(LocalAdService, ARemovedListenerHearsNothingMore) {
    Local l;
    l.InitialiseAndWait();
    l.service->Show("video");
    // The start call is already queued at this point; removal also stops calls that were waiting
    // for delivery.
    l.service->RemoveListener(l.recorder);
    // Removing a listener that is no longer registered does nothing.
    l.service->RemoveListener(l.recorder);
    l.world.Frames(1);
    EXPECT_TRUE(l.recorder.calls.empty());
    EXPECT_EQ(l.service->ListenerCount(), 0);
}

}  // namespace
