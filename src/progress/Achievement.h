#pragma once

#include <cstdint>

namespace Dusklore {

// One badge of one stage.
class Achievement {
  public:
    enum class KIND : std::int32_t {
        Friend = 0,  // rescue a friend
        Time = 1,    // finish the stage under a time
        Secret = 2,  // find the stage's secret
        Any = 3,     // wildcard of the badge count; stored badges may carry it too
    };

    KIND kind = KIND::Friend;
    // Threshold of the badge test: the time limit in seconds for Time, the value an attempt
    // must reach for the other kinds.
    float data = 0.0f;
    // Earned at least once; never goes back to false.
    bool completed = false;

    // The badge test: a Time badge succeeds when `attempt` is strictly below `data`, any other
    // badge when it is at least `data`; NaN never succeeds. Success marks the badge earned.
    bool Attempt(float attempt);

    bool operator==(const Achievement& other) const = default;
};

}  // namespace Dusklore
