/*
 * Turns a float into short decimal text, working on the digits that the C library prints in
 * scientific form. Special values leave early. The rest become a digit string and a decimal
 * exponent, and the exponent alone decides between fixed notation and E notation.
 */
#include "platform/serialization/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {
// Sets both the rounding and the exponent from which E notation takes over.
constexpr int kSignificantDigits = 7;
}

std::string FloatText::General(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Taken from the sign bit, since -0.0 compares equal to 0 and would lose its minus.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) {
        return sign + "0";
    }
    // Rounding in scientific form first gives the exponent of the rounded number, so 0.000099999996
    // counts as 0.0001 and not as seven nines.
    char buffer[32];
    // One digit stands before the point, so the precision is one less than the digits wanted.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                                     std::fabs(static_cast<double>(value)));
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    // 14.8 prints as 1.480000e+01, which leaves the digits 148. The first digit stays in any case.
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int count = static_cast<int>(digits.size());
    if (exponent >= kSignificantDigits || exponent < -4) {
        std::string out = sign + digits.substr(0, 1);
        if (count > 1) {
            out += "." + digits.substr(1);
        }
        std::string power = std::to_string(std::abs(exponent));
        // The exponent gets at least two digits: 7 becomes 07.
        if (power.size() < 2) {
            power.insert(0, "0");
        }
        return out + (exponent < 0 ? "E-" : "E+") + power;
    }
    // The decimal point stands `whole` digits after the first one.
    const int whole = exponent + 1;
    // For 0.05 the exponent is -2 and `whole` is -1, so one zero goes between the point and the 5.
    if (whole <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    }
    // For 1200 the digits are 12 and `whole` is 4, so two zeros are put back.
    if (whole >= count) {
        return sign + digits + std::string(static_cast<std::size_t>(whole - count), '0');
    }
    return sign + digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           digits.substr(static_cast<std::size_t>(whole));
}

}  // namespace platform
