#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Dusklore {

// The settings screen: master and effects volume, tilt sensitivity, and reduce flashing, each
// changed by its buttons, saved at once and in force at once (see GameSettings). The "level the
// tilt now" button beside them is a LevelTilt. Sits on the screen's root; `panel` is what opens
// and closes.
class SettingsPanel : public platform::Component {
  public:
    platform::SceneObject* panel = nullptr;
    platform::Text* masterValue = nullptr;
    platform::Text* effectsValue = nullptr;
    platform::Text* sensitivityValue = nullptr;
    platform::Text* flashingValue = nullptr;

    static void Describe(platform::ClassBuilder<SettingsPanel>& d);

    void Start() override;

    void Open();
    void Close();
    void MasterUp();
    void MasterDown();
    void EffectsUp();
    void EffectsDown();
    void SensitivityUp();
    void SensitivityDown();
    void ToggleFlashing();

  private:
    void refresh();
};

}  // namespace Dusklore
