#pragma once

#include <string>

#include "platform/core/Result.h"

namespace platform {

// What assets/settings/build.json says of the build:
//   {"product": "...", "company": "...", "version": "...", "library": "..."}, every key optional.
struct BuildSettings {
    std::string product = "Dusklore";
    std::string company = "Dusklore";
    std::string version = "0.0.0";
    // The code library name written into save files; empty: made from product and version.
    std::string library;

    // `file` names the text in messages.
    static Result<BuildSettings> Parse(const std::string& text, const std::string& file);
    // Reads and parses `path`.
    static Result<BuildSettings> Load(const std::string& path);
};

}  // namespace platform
