/*
 * Turns a double into grouped decimal text. The magnitude is rounded and printed first, then
 * commas go into the whole part and the sign is put back last.
 */
#include "shared/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace Dusklore {

std::string NumberFormat::Grouped(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Round half away from zero, as the game's number formats do.
    const double scale = std::pow(10.0, decimals);
    // Rounding before printing matters for ties: 2.5 with 0 decimals gives 3, where snprintf alone
    // would typically give 2.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string digits = buf;
    const std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : digits.substr(dot);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    // A value that rounds to zero loses its sign: -0.004 with 2 decimals prints "0.00".
    const bool negative = value < 0 && rounded != 0;
    return (negative ? "-" : "") + grouped + fraction;
}

}  // namespace Dusklore
