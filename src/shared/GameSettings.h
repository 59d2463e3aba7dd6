#pragma once

#include <string>

namespace Dusklore {

// The player's settings, kept in the preferences store under keys of their own (never one of
// the progress store's) and in force as soon as they are set. Volumes 0 to 1 in tenths; tilt
// sensitivity 0.5 to 2 (how far a tilt goes: 2 reaches full speed at half the tilt).
class GameSettings {
  public:
    static constexpr const char* masterVolumeKey = "settings.master_volume";
    static constexpr const char* effectsVolumeKey = "settings.effects_volume";
    static constexpr const char* tiltSensitivityKey = "settings.tilt_sensitivity";
    static constexpr const char* reduceFlashingKey = "settings.reduce_flashing";

    static constexpr float MIN_SENSITIVITY = 0.5f;
    static constexpr float MAX_SENSITIVITY = 2.0f;

    static float MasterVolume();
    static void SetMasterVolume(float volume);
    static float EffectsVolume();
    static void SetEffectsVolume(float volume);
    static float TiltSensitivity();
    static void SetTiltSensitivity(float sensitivity);
    static bool ReduceFlashing();
    static void SetReduceFlashing(bool on);

    // Puts the stored settings in force (the sound's volumes, the drawing's flash limit); the
    // game calls it once at start, the setters on every change.
    static void Apply();
};

}  // namespace Dusklore
