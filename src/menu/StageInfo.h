#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Image;
class SceneObject;
class Text;
}  // namespace platform

namespace Dusklore {

class AchievementInfo;
class StageData;

// The menu's panel about the selected stage: its title, its best time ("-" until finished),
// a marker for a finished stage and one row per badge kind it has. Beside it, the badges
// earned over all finished stages out of all their badges ("3/5"), shown while there is any.
class StageInfo : public platform::Component {
  public:
    // Required.
    platform::Text* stageTitle = nullptr;
    // Optional.
    platform::SceneObject* completedGo = nullptr;
    // Required.
    platform::Text* completedTime = nullptr;
    std::vector<AchievementInfo*> achievementInfos;
    // Optional, together.
    platform::Text* badgeTotals = nullptr;
    platform::Image* badgeTotalsIcon = nullptr;
    // Optional.
    platform::SceneObject* achievementsContainer = nullptr;

    static void Describe(platform::ClassBuilder<StageInfo>& d);

    void Start() override;
    // Nothing: the panel keeps what it showed.
    void SetStageInfo(const StageData* stageData);
};

}  // namespace Dusklore
