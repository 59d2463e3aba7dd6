/*
 * Words a range's bounds for error messages. The exclusive lower bound is tested first, because
 * Above(0) also has kNoBound as its maximum and must give "above 0".
 */
#include "platform/serialization/NumberRange.h"

#include <cstdio>

namespace platform {
namespace {
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
}  // namespace

std::string NumberRange::Describe() const {
    if (aboveMin_) return "above " + Shown(min_);
    if (max_ == kNoBound) return Shown(min_) + " or more";
    return "from " + Shown(min_) + " to " + Shown(max_);
}

}  // namespace platform
