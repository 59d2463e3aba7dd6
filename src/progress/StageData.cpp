/*
 * Passes badge attempts on to a stage record's own badges, orders records by level and prints a
 * record as one line of text.
 */
#include "progress/StageData.h"

#include "platform/serialization/FloatText.h"

namespace Dusklore {

bool StageData::AttemptAchievement(Achievement::KIND kind, float data) {
    bool result = false;
    if (!achievements) {
        return result;
    }
    for (Achievement& badge : *achievements) {
        if (badge.kind == kind) {
            // Assigned, not combined: if two badges share the kind and only the first returns
            // true, the result is false.
            result = badge.Attempt(data);
        }
    }
    return result;
}

std::int32_t StageData::Compare(const StageData& x, const StageData& y) const {
    // Unsigned subtraction keeps overflow defined: levels 2 and 5 give -3.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x.level) -
                                     static_cast<std::uint32_t>(y.level));
}

std::string StageData::ToString() const {
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    return "name: " + name.value_or("") + " title: " + title.value_or("") +
           " level: " + std::to_string(level) + " enabled: " + flag(enabled) +
           " completed: " + flag(completed) +
           " timeElapsed: " + platform::FloatText::General(timeElapsed) +
           " attempts: " + std::to_string(attempts);
}

}  // namespace Dusklore
