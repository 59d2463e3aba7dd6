#pragma once

#include <utility>

#include "platform/core/Component.h"
#include "progress/Achievement.h"

namespace platform {
class Image;
class Text;

template <typename E>
struct EnumNames;

template <>
struct EnumNames<Dusklore::Achievement::KIND> {
    using K = Dusklore::Achievement::KIND;
    static constexpr std::pair<const char*, K> kNames[] = {
        {"Friend", K::Friend}, {"Time", K::Time}, {"Secret", K::Secret}, {"Any", K::Any}};
};
}  // namespace platform

namespace Dusklore {

// One badge row of the stage info panel: the badge earned (bright picture) or not yet (dim
// picture), and what it asks for.
class AchievementInfo : public platform::Component {
  public:
    // Required, all three.
    platform::Image* disabledImage = nullptr;
    platform::Image* enabledImage = nullptr;
    platform::Text* label = nullptr;
    // The badge kind this row stands for.
    Achievement::KIND kind = Achievement::KIND::Friend;

    static void Describe(platform::ClassBuilder<AchievementInfo>& d);

    void SetAchievement(const Achievement& achievement);
};

}  // namespace Dusklore
