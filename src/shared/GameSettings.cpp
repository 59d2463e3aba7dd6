/*
 * Reads and writes the player's settings in the preferences store and passes them on to sound and
 * drawing. Numeric values go through the same rounding and clamping on the way in and on the way
 * out, so a stored value outside the range still reads back inside it. Setters store and save
 * first, and all but the tilt one then call Apply, which reads the values back from the store.
 */
#include "shared/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioModule.h"
#include "platform/render/FlashLimiter.h"
#include "platform/storage/Preferences.h"

namespace Dusklore {

using platform::Preferences;

namespace {
// Settings move in steps a player can name: tenths of volume, of sensitivity.
float Tenths(float v, float lo, float hi) {
    // A NaN would pass through std::clamp unchanged, so it becomes the lower bound here.
    if (std::isnan(v)) v = lo;
    return std::round(std::clamp(v, lo, hi) * 10) / 10;
}
}  // namespace

float GameSettings::MasterVolume() {
    return Tenths(Preferences::GetFloat(masterVolumeKey, 1), 0, 1);
}
void GameSettings::SetMasterVolume(float volume) {
    Preferences::SetFloat(masterVolumeKey, Tenths(volume, 0, 1));
    Preferences::Save();
    Apply();
}

float GameSettings::EffectsVolume() {
    return Tenths(Preferences::GetFloat(effectsVolumeKey, 1), 0, 1);
}
void GameSettings::SetEffectsVolume(float volume) {
    Preferences::SetFloat(effectsVolumeKey, Tenths(volume, 0, 1));
    Preferences::Save();
    Apply();
}

float GameSettings::TiltSensitivity() {
    return Tenths(Preferences::GetFloat(tiltSensitivityKey, 1), MIN_SENSITIVITY, MAX_SENSITIVITY);
}
// No Apply here, since Apply hands on only volumes and the flash limit; a new sensitivity takes
// effect when TiltSensitivity is next read.
void GameSettings::SetTiltSensitivity(float sensitivity) {
    Preferences::SetFloat(tiltSensitivityKey,
                          Tenths(sensitivity, MIN_SENSITIVITY, MAX_SENSITIVITY));
    Preferences::Save();
}

bool GameSettings::ReduceFlashing() {
    return Preferences::GetInt(reduceFlashingKey, 0) != 0;
}
void GameSettings::SetReduceFlashing(bool on) {
    Preferences::SetInt(reduceFlashingKey, on ? 1 : 0);
    Preferences::Save();
    Apply();
}

void GameSettings::Apply() {
    platform::AudioListener::SetMasterVolume(MasterVolume());
    platform::AudioListener::SetEffectsVolume(EffectsVolume());
    platform::FlashLimiter::SetEnabled(ReduceFlashing());
}

}  // namespace Dusklore
