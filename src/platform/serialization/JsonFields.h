#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Typed access to the fields of one JSON object of a plain record. A key that is missing (or
// null) gives the field's empty value: no text, 0, false, no array. A value of the wrong kind
// raises JsonShapeError with the field's path, e.g. "GameData.stages[2].level".
class JsonFields {
  public:
    // Raises JsonShapeError unless `object` is a JSON object.
    JsonFields(const nlohmann::json& object, std::string path);

    std::optional<std::string> Text(std::string_view key) const;
    std::int32_t Int32(std::string_view key) const;
    // Any JSON number that fits a 32-bit float.
    float Single(std::string_view key) const;
    bool Boolean(std::string_view key) const;
    // The array under the key, or null when the key is missing or null.
    const nlohmann::json* Array(std::string_view key) const;

    std::string PathOf(std::string_view key) const;
    static std::string ItemPath(const std::string& arrayPath, std::size_t index);

  private:
    const nlohmann::json* Find(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace platform
