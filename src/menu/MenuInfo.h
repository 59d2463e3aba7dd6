#pragma once

#include "platform/core/Component.h"

namespace platform {
class Text;
}

namespace Dusklore {

class StageData;

// A caption with the number and title of the stage played last ("4 Caves"), refreshed each
// time it is shown.
class MenuInfo : public platform::Component {
  public:
    // Optional.
    platform::Text* stageTitle = nullptr;

    static void Describe(platform::ClassBuilder<MenuInfo>& d);

    void OnEnable() override;

  private:
    const StageData* stageData = nullptr;
};

}  // namespace Dusklore
