#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/serialization/FloatText.h"

namespace platform {
namespace {

TEST(FloatText, GeneralFormOfSingles) {
    using L = std::numeric_limits<float>;
    struct Case {
        float value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {75.5f, "75.5"},
        {-75.5f, "-75.5"},
        {0.1f, "0.1"},
        {59.99f, "59.99"},
        {14.800001f, "14.8"},  // a best time summed from frames: seven digits, not nine
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},             // rounded, not cut
        {10.0f * 1920 / 1080 / 2, "8.888889"},  // a camera size as the log shows it
        {100.0f, "100"},
        {9999999.0f, "9999999"},     // seven digits stay fixed
        {0.99999994f, "0.9999999"},  // seven digits, not the eight that read back
        {1e7f, "1E+07"},             // an exponent of seven is past the digits
        {12345678.0f, "1.234568E+07"},
        {123456789.0f, "1.234568E+08"},
        {1e10f, "1E+10"},
        {1.5e15f, "1.5E+15"},
        {0.0001f, "0.0001"},          // fixed down to an exponent of -4
        {0.000099999996f, "0.0001"},  // rounds up to it
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {L::max(), "3.402823E+38"},
        {L::denorm_min(), "1.401298E-45"},
        {L::infinity(), "Infinity"},
        {-L::infinity(), "-Infinity"},
        {L::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::General(c.value), c.text);
    }
}

}  // namespace
}  // namespace platform
