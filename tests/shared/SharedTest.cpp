/*
 * Checks the layer mask test and the grouped number format, both plain functions of their
 * arguments, with one table of cases for each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/LayerMaskExtensions.h"
#include "shared/NumberFormat.h"

using Dusklore::LayerMaskExtensions;
using Dusklore::NumberFormat;

namespace {

TEST(LayerMaskExtensionsTest, BitOfTheLayerModuloThirtyTwo) {
    struct Case {
        std::int32_t mask;
        int layer;
        bool in;
    } cases[] = {
        {0b1000, 3, true},   // the bit itself
        {0b1000, 2, false},  // its neighbour
        {0b1000, 35, true},  // 35 mod 32 is 3
        {0, 0, false},       // empty mask
        {-1, 31, true},      // every layer, the sign bit too
        {std::numeric_limits<std::int32_t>::min(), 31, true},
        {std::numeric_limits<std::int32_t>::min(), 0, false},
    };
    for (const Case& c : cases) {
        // The layer picks its bit modulo 32, so 35 tests bit 3, and bit 31 must work although it
        // makes the mask negative.
        EXPECT_EQ(LayerMaskExtensions::IsInLayerMask(c.mask, c.layer), c.in)
            << c.mask << " " << c.layer;
    }
}

TEST(NumberFormatTest, GroupsThousandsAndRounds) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {83.456, 2, "83.46"},      {1234.567, 2, "1,234.57"}, {0, 2, "0.00"},
        {1234567, 0, "1,234,567"}, {999.995, 2, "1,000.00"},  {-1234.5, 0, "-1,235"},
        {12.5, 0, "13"},           {-0.001, 2, "0.00"},       {9999, 2, "9,999.00"},
    };
    // Halves round away from zero (12.5 to 13, -1234.5 to -1,235), a carry can add a group
    // (999.995 to 1,000.00), and a value rounded to zero loses its minus sign.
    for (const Case& c : cases)
        EXPECT_EQ(NumberFormat::Grouped(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
