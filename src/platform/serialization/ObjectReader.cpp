/*
 * Tracks the keys asked for and the first failure while a caller pulls members out of one JSON
 * object. Lookups go through Take and later failures through Check. Finish comes last, since it
 * compares the object's keys with those asked for so far.
 */
#include "platform/serialization/ObjectReader.h"

namespace platform {

ObjectReader::ObjectReader(JsonValue object) : object_(std::move(object)) {
    // Uses object_, because the parameter has already been moved from.
    if (!object_.Json().is_object()) status_ = object_.Expected("an object");
}

bool ObjectReader::Has(std::string_view key) const {
    return object_.Json().is_object() && object_.Json().contains(key);
}

std::optional<JsonValue> ObjectReader::Take(std::string_view key) {
    if (!Ok()) return std::nullopt;
    asked_.emplace(key);
    if (!Has(key)) return std::nullopt;
    return object_.Member(key);
}

std::optional<JsonValue> ObjectReader::TakeRequired(std::string_view key) {
    // Missing sets the status first, so the Take below returns none without recording the key.
    if (Ok() && !Has(key)) Missing(key);
    return Take(key);
}

ObjectReader& ObjectReader::Check(const Status& status) {
    if (Ok() && !status) status_ = status;
    return *this;
}

ObjectReader& ObjectReader::Missing(std::string_view key) {
    return Check(object_.MemberPlace(key).Fail("missing"));
}

Status ObjectReader::Finish() const {
    if (!Ok()) return status_;
    for (const auto& [key, value] : object_.Json().items()) {
        (void)value;
        if (!asked_.contains(key)) return object_.MemberPlace(key).Fail("unknown key");
    }
    return Status::Success();
}

}  // namespace platform
