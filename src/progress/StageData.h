#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "progress/Achievement.h"
#include "progress/RecordList.h"

namespace Dusklore {

// The progress record of one stage. A new record has every field empty: no texts, zeros,
// false flags and no badge list.
class StageData {
  public:
    std::optional<std::string> name;   // the stage scene's name, matched exactly
    std::optional<std::string> title;  // display title
    std::int32_t level = 0;            // stage number: the key of lookups and order
    bool enabled = false;              // reached at least once
    bool completed = false;            // finished at least once
    float timeElapsed = 0.0f;          // best finishing time in seconds, once completed
    std::int32_t attempts = 0;         // times the stage's scene was entered
    std::optional<RecordList<Achievement>> achievements;

    // Runs the badge test with `data` on every badge of exactly this kind, in list order; the
    // last of them decides the result. False, and nothing changes, when none matches or the
    // record has no badge list.
    bool AttemptAchievement(Achievement::KIND kind, float data);

    // Ascending-level order: x.level - y.level, wrapping as 32-bit integers do.
    std::int32_t Compare(const StageData& x, const StageData& y) const;

    // "name: <name> title: <title> level: <n> enabled: True|False completed: True|False
    // timeElapsed: <general float> attempts: <n>"; absent texts print as nothing.
    std::string ToString() const;

    bool operator==(const StageData& other) const = default;
};

}  // namespace Dusklore
