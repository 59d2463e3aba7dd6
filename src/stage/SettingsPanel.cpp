/*
 * Each button's operation reads the current setting from GameSettings, writes back a changed one
 * and calls refresh, which rewrites all four labels from GameSettings. The panel keeps no values
 * of its own, so a label shows what the settings hold and not what the button asked for.
 */
#include "stage/SettingsPanel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "shared/GameSettings.h"

namespace Dusklore {

namespace {
// One press moves a volume by 10 points of its percentage, or the sensitivity by 0.1.
constexpr float kStep = 0.1f;

// Rounds instead of truncating, since steps of 0.1 are inexact in a float: 0.6999999 has to read
// 70%, not 69%.
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

std::string Tenths(float v) {
    char text[16];
    // One decimal hides the same float error; snprintf stays within the 16 bytes and would cut a
    // longer text short.
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

void Show(platform::Text* label, const std::string& text) {
    // A label that the scene leaves unset is skipped.
    if (label) label->text = text;
}
}  // namespace

void SettingsPanel::Describe(platform::ClassBuilder<SettingsPanel>& d) {
    d.Field("panel", &SettingsPanel::panel);
    d.Field("masterValue", &SettingsPanel::masterValue);
    d.Field("effectsValue", &SettingsPanel::effectsValue);
    d.Field("sensitivityValue", &SettingsPanel::sensitivityValue);
    d.Field("flashingValue", &SettingsPanel::flashingValue);
    d.Operation("Open", &SettingsPanel::Open);
    d.Operation("Close", &SettingsPanel::Close);
    d.Operation("MasterUp", &SettingsPanel::MasterUp);
    d.Operation("MasterDown", &SettingsPanel::MasterDown);
    d.Operation("EffectsUp", &SettingsPanel::EffectsUp);
    d.Operation("EffectsDown", &SettingsPanel::EffectsDown);
    d.Operation("SensitivityUp", &SettingsPanel::SensitivityUp);
    d.Operation("SensitivityDown", &SettingsPanel::SensitivityDown);
    d.Operation("ToggleFlashing", &SettingsPanel::ToggleFlashing);
}

void SettingsPanel::Start() {
    refresh();
}

void SettingsPanel::Open() {
    // Refreshed before the panel appears, so that it never opens with values from before a change
    // made elsewhere.
    refresh();
    if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (panel) panel->SetActive(false);
}

void SettingsPanel::MasterUp() {
    GameSettings::SetMasterVolume(GameSettings::MasterVolume() + kStep);
    refresh();
}
void SettingsPanel::MasterDown() {
    GameSettings::SetMasterVolume(GameSettings::MasterVolume() - kStep);
    refresh();
}
void SettingsPanel::EffectsUp() {
    GameSettings::SetEffectsVolume(GameSettings::EffectsVolume() + kStep);
    refresh();
}
void SettingsPanel::EffectsDown() {
    GameSettings::SetEffectsVolume(GameSettings::EffectsVolume() - kStep);
    refresh();
}
void SettingsPanel::SensitivityUp() {
    GameSettings::SetTiltSensitivity(GameSettings::TiltSensitivity() + kStep);
    refresh();
}
void SettingsPanel::SensitivityDown() {
    GameSettings::SetTiltSensitivity(GameSettings::TiltSensitivity() - kStep);
    refresh();
}
void SettingsPanel::ToggleFlashing() {
    GameSettings::SetReduceFlashing(!GameSettings::ReduceFlashing());
    refresh();
}

// Rewrites all four labels whichever setting changed, so every operation can end with the same
// call.
void SettingsPanel::refresh() {
    Show(masterValue, Percent(GameSettings::MasterVolume()));
    Show(effectsValue, Percent(GameSettings::EffectsVolume()));
    Show(sensitivityValue, Tenths(GameSettings::TiltSensitivity()));
    Show(flashingValue, GameSettings::ReduceFlashing() ? "on" : "off");
}

}  // namespace Dusklore
