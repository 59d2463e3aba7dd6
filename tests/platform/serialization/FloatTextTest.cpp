#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "progress/FloatText.h"

namespace Dusklore {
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
        {0.1f, "0.1"},  // shortest digits, not the float's exact value
        {59.99f, "59.99"},
        {1.0f / 3.0f, "0.33333334"},
        {100.0f, "100"},
        {9999999.0f, "9999999"},    // seven digits stay fixed
        {1e7f, "1E+07"},            // one digit, exponent past seven
        {12345678.0f, "12345678"},  // as many digits as the exponent: fixed
        {123456789.0f, "1.2345679E+08"},
        {1e10f, "1E+10"},
        {1.5e15f, "1.5E+15"},
        {0.0001f, "0.0001"},  // fixed down to four places
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {L::max(), "3.4028235E+38"},
        {L::denorm_min(), "1E-45"},
        {L::infinity(), "Infinity"},
        {-L::infinity(), "-Infinity"},
        {L::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatText::General(c.value), c.text);
    }
}

}  // namespace
}  // namespace Dusklore
