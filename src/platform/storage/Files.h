#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace platform {

// Whole-file reads and writes; every call opens and closes its file.
class Files {
  public:
    static bool Exists(const std::string& path);
    static Result<std::string> ReadAllText(const std::string& path);
    static Result<std::string> ReadAllBytes(const std::string& path) { return ReadAllText(path); }
    // Creates or truncates `path` and writes `text`.
    static Status WriteAllText(const std::string& path, const std::string& text);
    // Writes `path + ".tmp"`, flushes it to storage, renames it over `path` and flushes the
    // folder, so `path` holds either the old or the new content, never a torn mix.
    static Status WriteAtomically(const std::string& path, std::string_view bytes);
    static Status Rename(const std::string& from, const std::string& to);
    static Status CreateDirectories(const std::string& path);
};

}  // namespace platform
