/*
 * Takes the tighter of the two height limits and derives the width from it, so a 1920 x 1080 area
 * gives 546 x 972.
 */
#include "platform/window/WindowFit.h"

#include <algorithm>

namespace platform {

WindowSize FitPortraitWindow(WindowSize usable) {
    constexpr double kUse = 0.9;
    const double byHeight = usable.height * kUse;
    const double byWidth = usable.width * kUse * 16.0 / 9.0;
    const double height = std::max<double>(kSmallestWindow.height, std::min(byHeight, byWidth));
    return {static_cast<int>(height * 9.0 / 16.0), static_cast<int>(height)};
}

}  // namespace platform
