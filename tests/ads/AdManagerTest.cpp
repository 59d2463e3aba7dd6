/*
 * Runs the ad manager inside a real stage scene with a HUD and checks what it shows, logs, pays in
 * claps and stores. Most tests use a scripted service, where the test says which placements are
 * ready and when a video ends; the last ones use the local service with its own timing. The usual
 * order is to build the scene, add the service, set the stored progress and only then run the
 * first frame, as the stage offers the interstitial in that frame. The claps and the last play
 * time live in DataManager, outside the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptedAdService.h"
#include "TestWorld.h"
#include "ads/AdManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/LocalAdService.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::AdManager;
using Dusklore::DataManager;
using Dusklore::Hud;
using Dusklore::Stage;
using testkit::ScriptedAdService;

namespace {

// One day after the clock's epoch, where a float still counts single seconds exactly.
constexpr DateTime kNoon{2020, 1, 2, 0, 0, 0, 0};
// 24 x 60 x 60 seconds. The tests subtract from it, so an interstitial that ended 61 s ago is
// stored as 86339.
constexpr float kNow = 86400;

// A stage scene named after its level (so that the stage finds its record) with a HUD, the ad
// manager beside the stage, and an ad menu with its stock text. Built before the first frame,
// which is when the stage offers the interstitial.
struct AdScene {
    // Progress and clock are static and would carry over from an earlier test, so both are set
    // before anything is built. With `build` false the caller prepares the service first and calls
    // Build itself.
    explicit AdScene(const std::string& sceneName, bool build = true) : name(sceneName) {
        DataManager::Reset();
        Clock::SetNow(kNoon);
        if (build) Build();
    }
    void Build() {
        Scene& scene = world.NewScene(name);
        hud = scene.CreateObject("Hud").AddComponent<Hud>();
        SceneObject& menu = scene.CreateObject("AdMenu");
        // Hidden from the start, so a test can tell that ShowAdMenu is what activates it.
        menu.SetActive(false);
        stock = scene.CreateObject("ClapsLeft", &menu).AddComponent<Text>();
        SceneObject& o = scene.CreateObject("Stage");
        stage = o.AddComponent<Stage>();
        stage->hud = hud;
        ads = o.AddComponent<AdManager>();
        ads->AdMenu = &menu;
        ads->clapsLeftText = stock;
        stage->AdManager = ads;
    }
    // Called once in a test and before its first frame, so the service is there when the ad
    // manager starts. The reference returned is the module itself, on which the test sets
    // readiness and ends videos.
    ScriptedAdService& Scripted() {
        auto& s = world.GetEngine().AddModule<ScriptedAdService>();
        // A later stage: the service started with an earlier one.
        s.Initialize("dusklore.test", true);
        return s;
    }
    // Keeps the lines that begin with one of three ad prefixes, in their order (rfind from
    // position 0 matches only at the start). Other log lines are dropped, so a test can compare
    // the whole list.
    std::vector<std::string> AdLines() const {
        std::vector<std::string> out;
        for (const std::string& l : world.LogLines()) {
            if (l.rfind("elapsed seconds: ", 0) == 0 || l.rfind("Video ad", 0) == 0 ||
                l.rfind("interstitual", 0) == 0)
                out.push_back(l);
        }
        return out;
    }
    testkit::TestWorld world;
    std::string name;
    // These point into the scene that Build made, so they are not to be used once NewScene has
    // replaced it.
    Hud* hud = nullptr;
    Text* stock = nullptr;
    Stage* stage = nullptr;
    AdManager* ads = nullptr;
};

using Lines = std::vector<std::string>;

// One offer on a stage's first frame: the scene, the readiness and the time since the last ad go
// in; whether the video was shown and the exact log lines come out.
struct InterstitialCase {
    const char* scene;
    bool ready;
    // Seconds since the last interstitial ended; negative for none ever.
    float since;
    bool shown;
    Lines log;
};

class Interstitial : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(Interstitial, IsShownFromLevelFourOnceAMinuteHasPassed) {
    const InterstitialCase& c = GetParam();
    AdScene s(c.scene);
    ScriptedAdService& service = s.Scripted();
    if (c.ready) service.ready.insert("video");
    // A negative `since` leaves the time as Reset set it, which the first case sees as 86400 s
    // elapsed, a last play time of 0.
    if (c.since >= 0) DataManager::SetAdLastPlayTime(kNow - c.since);
    // One frame is enough, since Stage::Start makes the offer.
    s.world.Frames(1);
    EXPECT_EQ(service.shown, c.shown ? Lines{"video"} : Lines{});
    EXPECT_EQ(s.AdLines(), c.log);
}

// The same line covers each refusal: a level below 4, a minute not yet over, and a video that is
// not ready.
const char* const kNotShown = "Video ad not ready or stage is not after 3rd";

INSTANTIATE_TEST_SUITE_P(
    Cases, Interstitial,
    ::testing::Values(
        // Level 3 never shows one, however long ago the last was.
        InterstitialCase{"Stage3", true, -1, false, {"elapsed seconds: 86400", kNotShown}},
        InterstitialCase{"Stage4", true, 61, true, {"elapsed seconds: 61"}},
        InterstitialCase{"Stage4", true, 30, false, {"elapsed seconds: 30", kNotShown}},
        // Exactly a minute is not enough.
        InterstitialCase{"Stage4", true, 60, false, {"elapsed seconds: 60", kNotShown}},
        // Not ready: the clock is not even read.
        InterstitialCase{"Stage4", false, 61, false, {kNotShown}},
        // A scene without a record is no stage: nothing is offered.
        InterstitialCase{"Menu", true, 61, false, {}}));

// Follows one interstitial from the offer to its reward: 61 s have passed, so it is shown, and its
// end takes the claps from 5 to 6.
TEST(AdManager, AFinishedInterstitialGivesAClapStoresTheTimeAndRestartsTheTimer) {
    AdScene s("Stage4");
    ScriptedAdService& service = s.Scripted();
    service.ready.insert("video");
    DataManager::SetAdLastPlayTime(kNow - 61);
    DataManager::SetClaps(5);
    s.world.Frames(1);
    ASSERT_EQ(service.shown, Lines{"video"});
    s.world.Seconds(2);
    EXPECT_NEAR(s.hud->GetElapsedTime(), 2.0f, 0.05f);
    // Running frames moves the HUD's timer but not this clock, so the stored time is 86400 + 12 =
    // 86412, without the 2 s played before.
    Clock::Advance(12);
    service.Finish("video", ShowResult::Finished);
    s.world.Frames(1);
    EXPECT_EQ(DataManager::Claps(), 6);
    EXPECT_FLOAT_EQ(DataManager::AdLastPlayTime(), kNow + 12);
    EXPECT_TRUE(s.world.Logged("interstitual ad played 86412"));
    // A timer that had not been restarted would read about 2.5 here; the tolerance leaves room for
    // the single frames run in between.
    s.world.Seconds(0.5);
    EXPECT_NEAR(s.hud->GetElapsedTime(), 0.5f, 0.05f);
}

class Rewarded : public ::testing::TestWithParam<ShowResult> {};

// Run for a finished, a skipped and a failed video, each of which pays 10 claps. Unlike an
// interstitial, a rewarded video leaves the last play time at 1000 and lets the HUD's timer run
// on.
TEST_P(Rewarded, GivesTenClapsHoweverItEnded) {
    AdScene s("Stage5");
    ScriptedAdService& service = s.Scripted();
    service.ready.insert("rewardedVideo");
    DataManager::SetAdLastPlayTime(1000);
    DataManager::SetClaps(0);
    s.world.Seconds(3);
    // Taken after 3 s of play, so a timer wrongly restarted by the video would fall below it.
    const float timer = s.hud->GetElapsedTime();
    s.ads->showRewarded();
    service.Finish("rewardedVideo", GetParam());
    s.world.Frames(1);
    EXPECT_EQ(service.shown, Lines{"rewardedVideo"});
    EXPECT_EQ(DataManager::Claps(), 10);
    EXPECT_FLOAT_EQ(DataManager::AdLastPlayTime(), 1000);
    EXPECT_GT(s.hud->GetElapsedTime(), timer);
    // Not capped.
    service.Finish("rewardedVideo", GetParam());
    s.world.Frames(1);
    // The second end pays again without another showing: 10 + 10.
    EXPECT_EQ(DataManager::Claps(), 20);
}

INSTANTIATE_TEST_SUITE_P(Results, Rewarded,
                         ::testing::Values(ShowResult::Finished, ShowResult::Skipped,
                                           ShowResult::Failed));

// No placement is marked ready, so the request must neither reach the service nor pay anything.
TEST(AdManager, ARewardedVideoThatIsNotReadyOnlyLogs) {
    AdScene s("Stage5");
    ScriptedAdService& service = s.Scripted();
    DataManager::SetClaps(0);
    s.world.Frames(1);
    s.ads->showRewarded();
    s.world.Frames(1);
    EXPECT_TRUE(service.shown.empty());
    EXPECT_TRUE(s.world.Logged("Video ad not ready"));
    EXPECT_EQ(DataManager::Claps(), 0);
}

// The banner is neither of the two placements that pay, so even a finished one leaves the 3 claps
// alone.
TEST(AdManager, OtherPlacementsGiveNothing) {
    AdScene s("Stage5");
    ScriptedAdService& service = s.Scripted();
    DataManager::SetClaps(3);
    s.world.Frames(1);
    service.Finish("banner", ShowResult::Finished);
    s.world.Frames(1);
    EXPECT_EQ(DataManager::Claps(), 3);
}

struct StockCase {
    int claps;
    const char* text;
};

class StockText : public ::testing::TestWithParam<StockCase> {};

// The menu stays hidden here, so the text has to be kept up to date even while nobody sees it.
// Zero takes the plural.
TEST_P(StockText, SaysClapForOneAndClapsOtherwise) {
    AdScene s("Stage3");
    s.Scripted();
    DataManager::SetClaps(GetParam().claps);
    s.world.Frames(1);
    EXPECT_EQ(s.stock->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StockText,
                         ::testing::Values(StockCase{0, "0 claps left"},
                                           StockCase{1, "1 clap left"},
                                           StockCase{2, "2 claps left"}));

TEST(AdManager, TheAdMenuOfAPausedStageShowsTheStockAtOnce) {
    AdScene s("Stage3");
    s.Scripted();
    s.world.Frames(1);
    // Changed after the frame and with no further frame before the checks, so ShowAdMenu itself
    // has to write the text.
    DataManager::SetClaps(0);
    s.stage->ShowAdMenu();
    EXPECT_TRUE(s.stage->IsPaused());
    EXPECT_TRUE(s.ads->AdMenu->ActiveSelf());
    EXPECT_EQ(s.stock->text, "0 claps left");
    s.ads->HideAdMenu();
    s.stage->Resume();
    EXPECT_FALSE(s.ads->AdMenu->ActiveSelf());
    // ShowAdMenu set the global time scale to 0, which would outlast the scene if Resume did not
    // undo it.
    EXPECT_EQ(Time::TimeScale(), 1);
}

// The listener has to go with its scene, or an ad that ends later would call into an ad manager
// that no longer exists.
TEST(AdManager, ListensFromItsFirstFrameUntilItsSceneGoes) {
    AdScene s("Stage3");
    ScriptedAdService& service = s.Scripted();
    EXPECT_EQ(service.ListenerCount(), 0);
    s.world.Frames(1);
    EXPECT_EQ(service.ListenerCount(), 1);
    s.world.NewScene("Next");
    EXPECT_EQ(service.ListenerCount(), 0);
    // From zero, a reward paid by a leftover listener would show up as 10.
    DataManager::SetClaps(0);
    service.Finish("rewardedVideo", ShowResult::Finished);
    s.world.Frames(1);
    EXPECT_EQ(DataManager::Claps(), 0);
}

// With no service module, both requests end in a log line: the first from the stage's own offer,
// the second from showRewarded. No elapsed time is logged, as for a video that is not ready.
TEST(AdManager, WithoutAnAdServiceTheStagePlaysOn) {
    AdScene s("Stage4");
    s.world.Frames(1);
    s.ads->showRewarded();
    s.world.Frames(1);
    EXPECT_EQ(s.AdLines(), (Lines{kNotShown, "Video ad not ready"}));
}

// The local service, as the desktop game runs it: the first stage starts it, a later one at
// level 4 gets the interstitial, and the ad menu's button plays a rewarded video.
TEST(AdManager, ThroughTheLocalService) {
    // Not built yet: the service needs time to become ready, and the stage makes its offer only in
    // its first frame.
    AdScene s("Stage4", false);
    LocalAdOptions options;
    auto& service =
        s.world.GetEngine().AddModule<LocalAdService>(AdSettings::Shipped().placements, options);
    service.Initialize(AdManager::androidGameId(), true);
    s.world.Seconds(options.readySeconds + 0.1);
    // 120 s ago, well past the minute that an interstitial needs.
    DataManager::SetAdLastPlayTime(kNow - 120);
    DataManager::SetClaps(0);
    s.Build();
    s.world.Frames(1);
    ASSERT_EQ(service.Showing(), "video");
    s.world.Seconds(options.interstitialSeconds + 0.05);
    EXPECT_EQ(DataManager::Claps(), 1);
    // Exactly the starting time, because the seconds run above do not move the clock.
    EXPECT_FLOAT_EQ(DataManager::AdLastPlayTime(), kNow);
    EXPECT_LT(s.hud->GetElapsedTime(), 0.1f);
    // The stage is now paused at a time scale of 0, and the rewarded video still has to reach its
    // end.
    s.stage->ShowAdMenu();
    s.ads->showRewarded();
    ASSERT_EQ(service.Showing(), "rewardedVideo");
    s.world.Seconds(options.rewardedSeconds + 0.1);
    // 1 from the interstitial and 10 from the rewarded video.
    EXPECT_EQ(DataManager::Claps(), 11);
    // The end of the video does not resume the stage; the menu is still open and its text already
    // shows the new stock.
    EXPECT_TRUE(s.stage->IsPaused());
    EXPECT_EQ(s.stock->text, "11 claps left");
}

TEST(AdManager, MalformedAdSettingsLeaveTheServiceUninitialised) {
    AdScene s("Stage4");
    const std::string path = s.world.DataDir() + "/ads.json";
    std::ofstream(path) << R"({"androidGameId": ""})";
    // Set before the first frame, so that the bad file is in place when the ad manager starts.
    AdSettings::UseFile(path);
    auto& service = s.world.GetEngine().AddModule<LocalAdService>(
        std::vector<AdSettings::Placement>{{"video", false}, {"rewardedVideo", true}},
        LocalAdOptions{});
    s.world.Seconds(5);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.IsReady("video"));
    const auto& lines = s.world.LogLines();
    // Counts the lines instead of looking for one, since 5 s of frames must not repeat the
    // complaint.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("ad settings ", 0) == 0; }),
              1);
    AdSettings::UseFile("");
}

}  // namespace
