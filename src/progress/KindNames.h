#pragma once

#include "platform/serialization/FieldTraits.h"
#include "progress/Achievement.h"

// The badge kinds as the stored forms write them: by number, 0 to 3.
template <>
struct platform::EnumNames<Dusklore::Achievement::KIND> {
    using KIND = Dusklore::Achievement::KIND;
    static constexpr bool kByNumber = true;
    static constexpr std::pair<const char*, KIND> kNames[] = {{"Friend", KIND::Friend},
                                                              {"Time", KIND::Time},
                                                              {"Secret", KIND::Secret},
                                                              {"Any", KIND::Any}};

    static bool Known(std::int32_t number) {
        for (const auto& [name, kind] : kNames) {
            if (static_cast<std::int32_t>(kind) == number) return true;
        }
        return false;
    }
};
