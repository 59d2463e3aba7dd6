#pragma once

#include <string>

namespace platform {

// The persistent data folder: saves, preferences and the log live here. By default the
// per-user folder the system gives the game (from its company and product names); a
// command line or a test may set another. The folder is created on first use.
class DataFolder {
  public:
    static const std::string& Path();
    static void SetPath(const std::string& path);
    // The same for a folder that is only to be read: never made. False, changing nothing, when
    // there is no such folder.
    static bool UseExisting(const std::string& path);
    // Path() + "/" + name.
    static std::string File(const std::string& name);
};

}  // namespace platform
