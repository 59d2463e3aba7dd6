#include "progress/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Dusklore {

std::string FloatText::General(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0f) {
        return sign + "0";
    }
    // The shortest round-trip digits come from the scientific form "d.ddde+XX".
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            digits += c;
        }
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // The decimal point stands `scale` digits after the first one's left edge.
    const int scale = exponent + 1;
    const int count = static_cast<int>(digits.size());
    if (scale > std::max(count, 7) || scale < -3) {
        std::string out = sign + digits.substr(0, 1);
        if (count > 1) {
            out += "." + digits.substr(1);
        }
        const int shown = scale - 1;
        std::string power = std::to_string(std::abs(shown));
        if (power.size() < 2) {
            power.insert(0, "0");
        }
        return out + (shown < 0 ? "E-" : "E+") + power;
    }
    if (scale <= 0) {
        return sign + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
    }
    if (scale >= count) {
        return sign + digits + std::string(static_cast<std::size_t>(scale - count), '0');
    }
    return sign + digits.substr(0, static_cast<std::size_t>(scale)) + "." +
           digits.substr(static_cast<std::size_t>(scale));
}

}  // namespace Dusklore
