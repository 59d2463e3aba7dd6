/*
 * Drives AudioSource, its clips and the listener volume through whole test worlds, stepping frames
 * and then asking what still plays. Clips come by name from the current AudioModule, which exists
 * only while a world does, so each test builds its world first. Frame counts rest on a rate of 50,
 * that is 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

TEST(AudioSourceTest, OneShotsLayerAndPlayingLastsAsLongAsTheLongestClip) {
    testkit::TestWorld world{50};
    auto* source = world.NewScene().CreateObject("S").AddComponent<AudioSource>();
    auto clap = AudioModule::Current()->Clip("clap");
    auto gong = AudioModule::Current()->Clip("gong");
    ASSERT_TRUE(clap && gong);
    EXPECT_FALSE(source->IsPlaying());
    source->clip = gong;
    source->Play();
    source->PlayOneShot(clap, 0.5f);
    source->PlayOneShot(clap, 2);
    // The scale of 2 comes back as 1, and the gong started by Play has no entry here.
    EXPECT_EQ(source->OneShotVolumeScales(), (std::vector<float>{0.5f, 1}));
    // The cast rounds down, so the end is bracketed: a 1.01 s gong gives 50, still sounding after
    // 49 frames (0.98 s) and over after 51 (1.02 s).
    const int gongFrames = static_cast<int>(gong->LengthSeconds() / 0.02);
    world.Frames(gongFrames - 1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->OneShotVolumeScales().empty());
    world.Frames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceTest, PausedGameTimeKeepsItPlaying) {
    testkit::TestWorld world{50};
    auto* source = world.NewScene().CreateObject("S").AddComponent<AudioSource>();
    source->PlayOneShot(AudioModule::Current()->Clip("switch_click"));
    Time::SetTimeScale(0);
    // Two seconds of real time pass here, far longer than the 0.2 s of game time that ends the
    // click below.
    world.Frames(100);
    EXPECT_TRUE(source->IsPlaying());
    Time::SetTimeScale(1);
    world.Frames(10);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSourceTest, SceneFieldNamesAClip) {
    testkit::TestWorld world;
    AudioClipRef clip;
    LoadContext ctx;
    EXPECT_TRUE(FieldTraits<AudioClipRef>::Read("footstep", clip, ctx));
    ASSERT_TRUE(clip);
    EXPECT_FALSE(FieldTraits<AudioClipRef>::Read("../secret", clip, ctx));
    EXPECT_FALSE(FieldTraits<AudioClipRef>::Read("nothing_like_it", clip, ctx));
}

TEST(AudioListenerTest, VolumeIsClampedOutlivesSceneLoadsAndStartsFullInANewEngine) {
    {
        // The inner scope destroys this world before the next is built, so the 0.25 set here must
        // not reach the second engine.
        testkit::TestWorld world;
        AudioListener::SetVolume(2);
        EXPECT_EQ(AudioListener::Volume(), 1);
        AudioListener::SetVolume(0.25f);
        EXPECT_EQ(AudioModule::Current()->Device().ListenerVolume(), 0.25f);
        world.NewScene("Next");
        EXPECT_EQ(AudioListener::Volume(), 0.25f);
    }
    testkit::TestWorld world;
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_EQ(AudioModule::Current()->Device().ListenerVolume(), 1);
}

}  // namespace
