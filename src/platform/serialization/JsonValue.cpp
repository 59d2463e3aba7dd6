/*
 * Steps from a JSON value to its members and items, extending the pointer with each step so that
 * failures can name the exact place.
 */
#include "platform/serialization/JsonValue.h"

namespace platform {

JsonValue JsonValue::Member(std::string_view key) const {
    return JsonValue(json_->at(key), *document_, JsonPlace::MemberPointer(pointer_, key));
}

JsonValue JsonValue::Item(std::size_t index) const {
    return JsonValue(json_->at(index), *document_, JsonPlace::ItemPointer(pointer_, index));
}

// Does not look into the JSON, so it also works for an absent member.
JsonPlace JsonValue::MemberPlace(std::string_view key) const {
    return JsonPlace(document_->File(), JsonPlace::MemberPointer(pointer_, key));
}

Status JsonValue::Expected(std::string_view what) const {
    std::string shown = json_->dump();
    // 37 characters and three dots make 40, the longest text shown whole.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    return Fail("expected " + std::string(what) + ", got " + shown);
}

}  // namespace platform
