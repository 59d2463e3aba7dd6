#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "progress/GameDataNrbf.h"
#include "progress/StageData.h"

namespace testkit {

// The record of `level` as the save file in the data folder holds it; a test failure and an
// empty record when there is no such file or record.
inline Dusklore::StageData SavedStage(int level) {
    auto bytes = platform::Files::ReadAllBytes(platform::DataFolder::Path() + "/GameData.bin");
    EXPECT_TRUE(bytes) << "no save file";
    if (!bytes) return {};
    std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                       bytes->size());
    auto data = Dusklore::GameDataNrbf::Read(span);
    EXPECT_TRUE(data) << data.Error();
    if (!data) return {};
    for (const Dusklore::StageData& s : *data->stages) {
        if (s.level == level) return s;
    }
    ADD_FAILURE() << "no saved record of level " << level;
    return {};
}

}  // namespace testkit
