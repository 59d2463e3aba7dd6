/*
 * Runs volume fades on the listener and on single sources at 50 frames a second and checks the
 * volume after a counted number of frames. A fade takes its first step inside the call that starts
 * it, then one step a frame as a sequence on the component passed as its owner. The listener's
 * volume is static, so the tests that read it set it first.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "player/AudioBehaviourExtensions.h"

using namespace platform;
using Dusklore::AudioBehaviourExtensions;

namespace {

// Starts a fade from its Start hook, as the stage does before its first frame.
struct ListenerFadeIn : Component {
    void Start() override { AudioBehaviourExtensions::FadeInListener(1, *this); }
};

class AudioFadeTest : public ::testing::Test {
  protected:
    testkit::TestWorld world{50};
    // Made from world, so it must stay declared after it.
    Scene& scene = world.NewScene();
};

TEST_F(AudioFadeTest, ListenerFadeInFromZeroTakesTwoStepsInTheFirstFrameAndEndsAtOne) {
    AudioListener::SetVolume(0);
    scene.CreateObject("Stage").AddComponent<ListenerFadeIn>();
    world.Frames(1);
    // One step in Start and one in the same frame's update, each 0.02 s / 1 s = 0.02.
    EXPECT_NEAR(AudioListener::Volume(), 0.04f, 1e-6);
    world.Frames(1);
    EXPECT_NEAR(AudioListener::Volume(), 0.06f, 1e-6);
    world.Frames(48);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    // The step that finds the bound reached ends it.
    world.Frames(1);
    EXPECT_EQ(scene.Find("Stage")->GetComponent<ListenerFadeIn>()->RunningSequenceCount(), 0);
}

TEST_F(AudioFadeTest, SourceFadeOutEndsAtZeroAndKeepsPlaying) {
    auto& o = scene.CreateObject("S");
    auto* source = o.AddComponent<AudioSource>();
    source->clip = AudioModule::Current()->Clip("wind_loop");
    source->loop = true;
    source->SetVolume(0.4f);
    source->Play();
    world.Frames(1);
    AudioBehaviourExtensions::FadeOut(*source, 0.2f, *source);
    // The step inside the call uses the frame time of the last frame: 0.4 * 0.02 / 0.2.
    EXPECT_NEAR(source->volume, 0.36f, 1e-6);
    world.Frames(1);
    EXPECT_NEAR(source->volume, 0.32f, 1e-6);
    // Eight more steps of 0.04 reach zero; the other two frames show that it stays there.
    world.Frames(10);
    EXPECT_EQ(source->volume, 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioFadeTest, PausedFadeKeepsSteppingWithoutChange) {
    AudioListener::SetVolume(0.5f);
    auto& owner = scene.CreateObject("Owner");
    auto* c = owner.AddComponent<ListenerFadeIn>();
    world.Frames(1);
    const float before = AudioListener::Volume();
    Time::SetTimeScale(0);
    // A frame time of zero makes each step add nothing, yet the sequence stays alive and goes on
    // once time runs again.
    world.Frames(20);
    EXPECT_EQ(AudioListener::Volume(), before);
    EXPECT_EQ(c->RunningSequenceCount(), 1);
    Time::SetTimeScale(1);
    world.Frames(1);
    EXPECT_GT(AudioListener::Volume(), before);
}

TEST_F(AudioFadeTest, FadeStopsWhereItIsWhenItsOwnerGoes) {
    AudioListener::SetVolume(1);
    auto& owner = scene.CreateObject("Owner");
    auto* c = owner.AddComponent<ListenerFadeIn>();
    world.Frames(1);
    AudioBehaviourExtensions::FadeOutListener(1, *c);
    world.Frames(10);
    scene.Destroy(owner);
    // Lets the destruction take effect before the volume is read. Eleven steps of 0.02 have left
    // it near 0.78; a fade still running would lose another 0.4 in the next 20 frames.
    world.Frames(1);
    const float left = AudioListener::Volume();
    world.Frames(20);
    EXPECT_EQ(AudioListener::Volume(), left);
    EXPECT_GT(left, 0.5f);
}

TEST_F(AudioFadeTest, FadeStartingAtItsBoundChangesNothing) {
    auto* source = scene.CreateObject("S").AddComponent<AudioSource>();
    source->SetVolume(0);
    AudioBehaviourExtensions::FadeOut(*source, 1, *source);
    source->SetVolume(1);
    AudioBehaviourExtensions::FadeIn(*source, 1, *source);
    // No frame has run since the calls, so a count of zero means that neither left a sequence
    // behind.
    EXPECT_EQ(source->RunningSequenceCount(), 0);
    EXPECT_EQ(source->volume, 1.0f);
}

}  // namespace
