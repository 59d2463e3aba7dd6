#pragma once

#include "platform/serialization/FieldTraits.h"
#include "progress/Achievement.h"

// The names of the badge kinds. Scene files name a kind; the stored forms of the progress write
// its number, 0 to 3.
template <>
struct platform::EnumNames<Dusklore::Achievement::KIND> {
    using KIND = Dusklore::Achievement::KIND;
    static constexpr std::pair<const char*, KIND> kNames[] = {{"Friend", KIND::Friend},
                                                              {"Time", KIND::Time},
                                                              {"Secret", KIND::Secret},
                                                              {"Any", KIND::Any}};
};
