#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/serialization/JsonDocument.h"
#include "platform/serialization/JsonPlace.h"

namespace platform {

// One value of a JSON document and its place there, so that whatever reads it can say where a
// problem is. Cheap to make for each member and item while a document is read; the document
// and the JSON must outlive it.
class JsonValue {
  public:
    // The whole document.
    JsonValue(const nlohmann::json& json, JsonDocument& document)
        : json_(&json), document_(&document) {}

    const nlohmann::json& Json() const { return *json_; }
    JsonDocument& Document() const { return *document_; }
    // The JSON pointer of the value; empty for the whole document.
    const std::string& Pointer() const { return pointer_; }
    JsonPlace Place() const { return JsonPlace(document_->File(), pointer_); }

    // A member of this object, or an item of this array, that is there (anything else is a
    // programmer error and stops the program).
    JsonValue Member(std::string_view key) const;
    JsonValue Item(std::size_t index) const;
    // Where a member would be, present or not.
    JsonPlace MemberPlace(std::string_view key) const;

    Status Fail(std::string_view message) const { return Place().Fail(message); }
    // "expected <what>, got <the value, shortened>".
    Status Expected(std::string_view what) const;

  private:
    JsonValue(const nlohmann::json& json, JsonDocument& document, std::string pointer)
        : json_(&json), document_(&document), pointer_(std::move(pointer)) {}

    const nlohmann::json* json_;
    JsonDocument* document_;
    std::string pointer_;
};

}  // namespace platform
