/*
 * Checks that player settings act on the running game, survive a reload of the store and stay
 * within their limits. Values go in through the GameSettings setters and are read back from the
 * audio listener, the flash limiter or the settings themselves. The last test follows the tilt
 * sensitivity further, through scripted input into the walking speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScriptModule.h"
#include "platform/render/FlashLimiter.h"
#include "platform/storage/Preferences.h"
#include "player/GyroControl.h"
#include "shared/GameSettings.h"

using namespace platform;
using Dusklore::GameSettings;

namespace {

TEST(GameSettingsTest, SettingsTakeEffectAtOnceAndComeBackFromTheStore) {
    testkit::TestWorld world;
    AudioListener::SetVolume(0.8f);  // the stage's own fade
    GameSettings::SetMasterVolume(0.5f);
    GameSettings::SetEffectsVolume(0.3f);
    GameSettings::SetTiltSensitivity(1.7f);
    GameSettings::SetReduceFlashing(true);
    EXPECT_FLOAT_EQ(AudioListener::MasterVolume(), 0.5f);
    // The master volume multiplies the stage's fade instead of replacing it: 0.8 times 0.5 reaches
    // the device as 0.4.
    EXPECT_FLOAT_EQ(AudioModule::Current()->Device().ListenerVolume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(AudioListener::EffectsVolume(), 0.3f);
    EXPECT_TRUE(FlashLimiter::Enabled());

    // A restart: the store is read again from its file, and nothing is in force until applied.
    Preferences::Reload();
    // These calls go past GameSettings, so the stored values stay as they were and Apply has
    // something to restore.
    AudioListener::SetMasterVolume(1);
    AudioListener::SetEffectsVolume(1);
    FlashLimiter::SetEnabled(false);
    GameSettings::Apply();
    EXPECT_FLOAT_EQ(AudioListener::MasterVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioListener::EffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(GameSettings::TiltSensitivity(), 1.7f);
    EXPECT_TRUE(FlashLimiter::Enabled());
    // The progress store's keys are left alone.
    EXPECT_FALSE(Preferences::HasKey("claps"));
    EXPECT_FALSE(Preferences::HasKey("current_level"));
}

TEST(GameSettingsTest, ValuesStayInTheirRangesInTenths) {
    testkit::TestWorld world;
    // NaN compares false with every number, so a plain clamp would let it through; it needs a case
    // of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float asked;
        float volume;
        float sensitivity;
    } cases[] = {
        {1.3f, 1.0f, 1.3f},   // above full volume
        {-0.2f, 0.0f, 0.5f},  // below silence, below the least sensitivity
        {0.55f, 0.6f, 0.6f},  // to the nearest tenth
        {3.0f, 1.0f, 2.0f},   // above the most sensitivity
        {nan, 0.0f, 0.5f},    // no number: the low end
    };
    for (const auto& c : cases) {
        GameSettings::SetMasterVolume(c.asked);
        // One asked value serves both setters because their ranges differ: -0.2 becomes 0 as a
        // volume but 0.5 as a sensitivity.
        GameSettings::SetTiltSensitivity(c.asked);
        EXPECT_FLOAT_EQ(GameSettings::MasterVolume(), c.volume) << c.asked;
        EXPECT_FLOAT_EQ(GameSettings::TiltSensitivity(), c.sensitivity) << c.asked;
    }
}

// Twice the sensitivity walks as fast with half the tilt.
TEST(GameSettingsTest, SensitivityScalesTheTiltBeforeTheSpeedBands) {
    const auto speedAt = [](float sensitivity, float tilt) {
        testkit::TestWorld world{60};
        // The device starts level and tilts at 0.05 s, so the control sees a level reading before
        // the tilt.
        auto script = InputScript::Parse(
            "0 gravity 0 0\n0.05 gravity " + std::to_string(tilt) + " 0\n", "tilt.input");
        EXPECT_TRUE(script);
        Engine& engine = world.GetEngine();
        auto& input = engine.AddModule<InputModule>();
        input.ConnectScript(engine.AddModule<InputScriptModule>(std::move(*script)));
        world.NewScene("Tilt");
        GameSettings::SetTiltSensitivity(sensitivity);
        Dusklore::GyroControl gyro;
        float speed = 0;
        // 120 frames at 60 a second are two seconds, and only the last speed is returned, well
        // after the tilt began.
        for (int i = 0; i < 120; ++i) {
            world.Frames(1);
            speed = gyro.GetTranslation(1).XY().Magnitude();
        }
        return speed;
    };
    const float plain = speedAt(1, 0.06f);
    EXPECT_NEAR(plain, 0.2f, 1e-3);
    // 2 times 0.03 is the same scaled tilt as 1 times 0.06, so the speeds must agree; 2 times 0.06
    // gives 0.12 and twice the speed.
    EXPECT_NEAR(speedAt(2, 0.03f), plain, 1e-3);
    EXPECT_NEAR(speedAt(2, 0.06f), 0.4f, 1e-3);
}

}  // namespace
