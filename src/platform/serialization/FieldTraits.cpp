/*
 * Readers that check a JSON value's type and range before converting it, returning a refusal
 * worded by the value itself. The output is written only on success, so a refused value leaves the
 * caller's variable as it was.
 */
#include "platform/serialization/FieldTraits.h"

#include <cmath>
#include <limits>

namespace platform {

Status ReadInteger(const JsonValue& v, std::int64_t min, std::int64_t max, std::string_view what,
                   std::int64_t& out) {
    const nlohmann::json& j = v.Json();
    if (!j.is_number()) return v.Expected("an integer");
    bool fits = false;
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        // The sign of `max` is checked first, since a negative one cast to unsigned would become a
        // huge limit.
        fits = max >= 0 && n <= static_cast<std::uint64_t>(max);
        if (fits) out = static_cast<std::int64_t>(n);
    } else if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        fits = n >= min && n <= max;
        if (fits) out = n;
    } else {
        const double d = j.get<double>();
        // A number written as 3.0 passes as 3, while 3.5 is refused.
        if (d != std::trunc(d)) return v.Expected("an integer");
        fits = d >= static_cast<double>(min) && d <= static_cast<double>(max);
        if (fits) out = static_cast<std::int64_t>(d);
    }
    if (!fits) return v.Expected(what);
    return Status::Success();
}

bool IsInteger(const JsonValue& v, std::int64_t number) {
    const nlohmann::json& j = v.Json();
    // Unsigned values also count as integers in this library, so they are taken first: read as
    // signed, the largest 64-bit value would wrap and could match -1.
    if (j.is_number_unsigned())
        return number >= 0 && j.get<std::uint64_t>() == static_cast<std::uint64_t>(number);
    return j.is_number_integer() && j.get<std::int64_t>() == number;
}

Status FieldTraits<bool>::Read(const JsonValue& v, bool& out) {
    if (!v.Json().is_boolean()) return v.Expected("true or false");
    out = v.Json().get<bool>();
    return Status::Success();
}

Status FieldTraits<int>::Read(const JsonValue& v, int& out) {
    // Read at 64 bits, so that a number too big for an int is refused rather than cut short.
    std::int64_t n = 0;
    if (Status s = ReadInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                               "a 32-bit integer", n);
        !s) {
        return s;
    }
    out = static_cast<int>(n);
    return Status::Success();
}

Status FieldTraits<float>::Read(const JsonValue& v, float& out) {
    if (!v.Json().is_number()) return v.Expected("a number");
    // Half a unit in the last place above the largest float still rounds down to it.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    const double number = v.Json().get<double>();
    // The limit itself, 2^128 - 2^103, is a tie that would round up to infinity, hence the strict
    // comparison; written negated, it refuses NaN too.
    if (!(std::fabs(number) < kLimit)) {
        return v.Expected("a number within the range of a 32-bit float");
    }
    out = static_cast<float>(number);
    return Status::Success();
}

Status FieldTraits<std::string>::Read(const JsonValue& v, std::string& out) {
    if (!v.Json().is_string()) return v.Expected("a text");
    out = v.Json().get<std::string>();
    return Status::Success();
}

}  // namespace platform
