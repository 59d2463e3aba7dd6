#include <gtest/gtest.h>

#include <string>

#include "ComponentLoad.h"
#include "TestWorld.h"

namespace {

// A volume beyond full would clip every mix it joins; a pitch of zero or less is refused by
// OpenAL and would stop the mixer's clock. Both are refused as the scene loads; the edges load.
TEST(AudioRanges, VolumesAndPitchesTheMixerCannotTakeAreRefusedAtLoad) {
    testkit::TestWorld world;
    const struct {
        const char* component;
        const char* place;  // empty: loads
    } cases[] = {
        {R"({"class": "AudioSource", "volume": -0.5})", "volume"},
        {R"({"class": "AudioSource", "volume": 1.01})", "volume"},
        {R"({"class": "AudioSource", "volume": 3e38})", "volume"},
        {R"({"class": "AudioSource", "pitch": 0})", "pitch"},
        {R"({"class": "AudioSource", "pitch": -1})", "pitch"},
        {R"({"class": "AudioSource", "pitch": 8.01})", "pitch"},
        {R"({"class": "AudioSource", "pitch": 1e30})", "pitch"},
        {R"({"class": "AudioSource", "volume": 0, "pitch": 0.01})", ""},
        {R"({"class": "AudioSource", "volume": 1, "pitch": 8})", ""},
    };
    for (const auto& c : cases) {
        const std::string error = testkit::ComponentLoadError(c.component);
        if (std::string(c.place).empty()) {
            EXPECT_EQ(error, "") << c.component;
            continue;
        }
        EXPECT_EQ(error.rfind(testkit::ComponentFieldPlace(c.place) + "expected a number from ", 0),
                  0u)
            << c.component << "\n"
            << error;
    }
}

}  // namespace
