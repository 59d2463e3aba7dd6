#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "stage/BadgeCollected.h"
#include "stage/FadeGraphics.h"

using namespace platform;
using Dusklore::BadgeCollected;
using Dusklore::FadeGraphics;
using KIND = Dusklore::Achievement::KIND;

namespace {

// The pop-up with a gong and three pictures, each an image with a FadeGraphics, at 50 frames
// a second.
class BadgeCollectedTest : public ::testing::Test {
  protected:
    BadgeCollectedTest() {
        SceneObject& badges = scene.CreateObject("Badges");
        gong = badges.AddComponent<AudioSource>();
        gong->clip = AudioModule::Current()->Clip("gong");
        popup = badges.AddComponent<BadgeCollected>();
        popup->Friend = &Picture("Friend", badges);
        popup->Time = &Picture("Time", badges);
        popup->Secret = &Picture("Secret", badges);
        world.Frames(1);
    }

    SceneObject& Picture(const std::string& name, SceneObject& parent) {
        SceneObject& o = scene.CreateObject(name, &parent);
        o.AddComponent<Image>();
        o.AddComponent<FadeGraphics>();
        return o;
    }

    static float Alpha(const SceneObject* picture) {
        return picture->GetComponent<Image>()->DisplayAlpha();
    }

    testkit::TestWorld world{50};
    Scene& scene = world.NewScene();
    AudioSource* gong = nullptr;
    BadgeCollected* popup = nullptr;
};

TEST_F(BadgeCollectedTest, PicturesStartHiddenAndTheGongIsTheObjectsOwnSource) {
    EXPECT_FALSE(popup->Time->ActiveSelf());
    EXPECT_EQ(popup->gong, gong);
}

TEST_F(BadgeCollectedTest, PopUpFadesInHoldsAndFadesOutWithTheGongAtTheStart) {
    popup->CollectBadge(KIND::Time);
    EXPECT_TRUE(popup->Time->ActiveSelf());
    EXPECT_TRUE(gong->IsPlaying());
    // Frames after the collection (0.02 s each), the alpha then, and whether it shows.
    struct Checkpoint {
        int frame;
        float alpha;
        bool active;
    };
    const Checkpoint timeline[] = {
        {10, 0.4f, true},    // fading in over 0.5 s
        {25, 1.0f, true},    // fully in at 0.5 s
        {74, 1.0f, true},    // held until 1.5 s
        {100, 0.5f, true},   // half out at 2.0 s
        {124, 0.02f, true},  // nearly out
        {125, 0.0f, false},  // hidden from 2.5 s on
        {200, 0.0f, false},
    };
    int at = 0;
    for (const Checkpoint& c : timeline) {
        world.Frames(c.frame - at);
        at = c.frame;
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_NEAR(Alpha(popup->Time), c.alpha, 1e-4);
        EXPECT_EQ(popup->Time->ActiveSelf(), c.active);
    }
    EXPECT_FALSE(popup->Friend->ActiveSelf());
    EXPECT_FALSE(popup->Secret->ActiveSelf());
}

TEST_F(BadgeCollectedTest, NoPictureMeansNoPopUpAndNoGong) {
    popup->Secret = nullptr;
    // Kinds that choose no picture: the wildcard, a kind whose picture is not set, and a
    // value outside the enumeration.
    for (KIND kind : {KIND::Any, KIND::Secret, static_cast<KIND>(7)}) {
        SCOPED_TRACE(static_cast<int>(kind));
        popup->CollectBadge(kind);
        EXPECT_EQ(popup->RunningSequenceCount(), 0);
        EXPECT_FALSE(gong->IsPlaying());
    }
    EXPECT_FALSE(popup->Friend->ActiveSelf());
    EXPECT_FALSE(popup->Time->ActiveSelf());
}

TEST_F(BadgeCollectedTest, PictureWithoutFadeStaysVisibleAndTheGongSounds) {
    SceneObject& plain = scene.CreateObject("Plain", &popup->Object());
    plain.AddComponent<Image>();
    plain.SetActive(false);
    popup->Friend = &plain;
    popup->CollectBadge(KIND::Friend);
    EXPECT_TRUE(gong->IsPlaying());
    world.Frames(300);
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_EQ(Alpha(&plain), 1.0f);
}

TEST_F(BadgeCollectedTest, TwoBadgesPopUpIndependently) {
    popup->CollectBadge(KIND::Friend);
    world.Frames(25);
    popup->CollectBadge(KIND::Time);
    world.Frames(100);  // 2.5 s after the first, 2.0 s after the second
    EXPECT_FALSE(popup->Friend->ActiveSelf());
    EXPECT_TRUE(popup->Time->ActiveSelf());
    EXPECT_NEAR(Alpha(popup->Time), 0.5f, 1e-4);
    world.Frames(25);
    EXPECT_FALSE(popup->Time->ActiveSelf());
}

TEST_F(BadgeCollectedTest, SameBadgeAgainRestartsTheFadeInButTheFirstFadeOutStillComes) {
    popup->CollectBadge(KIND::Friend);
    world.Frames(50);
    popup->CollectBadge(KIND::Friend);
    EXPECT_TRUE(gong->IsPlaying());
    world.Frames(50);  // 2.0 s after the first: its fade-out, due at 1.5 s, is half done
    EXPECT_NEAR(Alpha(popup->Friend), 0.5f, 1e-4);
    world.Frames(200);
    EXPECT_FALSE(popup->Friend->ActiveSelf());
}

TEST_F(BadgeCollectedTest, PausedPopUpStopsWhereItIs) {
    popup->CollectBadge(KIND::Secret);
    world.Frames(10);
    Time::SetTimeScale(0);
    world.Frames(500);
    EXPECT_NEAR(Alpha(popup->Secret), 0.4f, 1e-4);
    EXPECT_TRUE(popup->Secret->ActiveSelf());
    Time::SetTimeScale(1);
    world.Frames(115);
    EXPECT_FALSE(popup->Secret->ActiveSelf());
}

}  // namespace
