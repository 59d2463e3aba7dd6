#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace platform {

// A JSON document being read: the file that every message names. Readers of scene files
// derive from it to hand the scene being built to the readers of their values.
class JsonDocument {
  public:
    explicit JsonDocument(std::string file) : file_(std::move(file)) {}
    virtual ~JsonDocument() = default;

    const std::string& File() const { return file_; }
    // For documents that take in others (a scene and its pieces): messages name this file
    // from now on.
    void SetFile(std::string file) { file_ = std::move(file); }

    // Refuses text that is not JSON: "<file>: not valid JSON at byte N".
    Result<nlohmann::json> Parse(std::string_view text) const;

  private:
    std::string file_;
};

}  // namespace platform
