/*
 * Reads typed fields out of one JSON object. The getters look a key up through Find, return an
 * empty value when it gives null, and otherwise check the kind before converting. A mismatch goes
 * to Fail, which throws with the path of the field. The object is held by reference, so the JSON
 * must outlive the reader.
 */
#include "platform/serialization/JsonFields.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/serialization/JsonShapeError.h"

namespace platform {

JsonFields::JsonFields(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) {
        throw JsonShapeError(path_ + ": expected an object, found " +
                             std::string(object_.type_name()));
    }
}

std::string JsonFields::PathOf(std::string_view key) const {
    return path_ + "." + std::string(key);
}

std::string JsonFields::ItemPath(const std::string& arrayPath, std::size_t index) {
    return arrayPath + "[" + std::to_string(index) + "]";
}

// Treats a key holding JSON null like a missing key, so the getters need a single null check.
const nlohmann::json* JsonFields::Find(std::string_view key) const {
    const auto found = object_.find(key);
    if (found == object_.end() || found->is_null()) {
        return nullptr;
    }
    return &*found;
}

// Call it only for a key that Find has found, because the result is dereferenced unchecked.
// Objects and arrays are named by kind instead of dumped, which keeps the message short.
void JsonFields::Fail(std::string_view key, std::string_view expected) const {
    const nlohmann::json& found = *Find(key);
    const std::string shown =
        found.is_structured() ? std::string("an ") + found.type_name() : found.dump();
    throw JsonShapeError(PathOf(key) + ": expected " + std::string(expected) + ", found " + shown);
}

// A missing text gives nullopt, which stays distinct from a present but empty string.
std::optional<std::string> JsonFields::Text(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fail(key, "a string");
    }
    return value->get<std::string>();
}

std::int32_t JsonFields::Int32(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return 0;
    }
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned comes first because the library counts unsigned numbers as integers too. Read as a
    // signed 64-bit value, 18446744073709551615 would turn into -1 and pass the range check.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<std::int32_t>(n);
        }
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= kMin && n <= kMax) {
            return static_cast<std::int32_t>(n);
        }
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        // Accepts whole numbers written as floats, such as 3.0 or 1e3, and refuses 2.5. The range
        // is tested before the cast, which is undefined for values that do not fit.
        if (d == std::trunc(d) && d >= kMin && d <= kMax) {
            return static_cast<std::int32_t>(d);
        }
    }
    // Reached by wrong kinds, fractions and numbers out of range alike.
    Fail(key, "a 32-bit integer");
}

float JsonFields::Single(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return 0.0f;
    }
    if (!value->is_number()) {
        Fail(key, "a number");
    }
    // Half a unit in the last place above the largest float still rounds down to it.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    const double number = value->get<double>();
    // The comparison is strict because a number exactly at the limit would round to infinity. Its
    // negated form refuses NaN as well.
    if (!(std::fabs(number) < kLimit)) {
        Fail(key, "a number within the range of a 32-bit float");
    }
    return static_cast<float>(number);
}

bool JsonFields::Boolean(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        Fail(key, "true or false");
    }
    return value->get<bool>();
}

const nlohmann::json* JsonFields::Array(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (value != nullptr && !value->is_array()) {
        Fail(key, "an array");
    }
    return value;
}

}  // namespace platform
