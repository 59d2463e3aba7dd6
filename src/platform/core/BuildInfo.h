#pragma once

#include <string>

namespace platform {

// Product, company and version of this build, read once from assets/settings/build.json.
class BuildInfo {
  public:
    static const std::string& Product();
    static const std::string& Company();
    static const std::string& Version();
    // The code library name written into save files; by default
    // "<product>, Version=<version>, Culture=neutral, PublicKeyToken=null".
    static const std::string& LibraryName();
};

// What kind of device the game runs on.
class Device {
  public:
    static bool IsIPhone();
    // True on the desktop, where the game is developed and steered from the keyboard.
    static bool IsDevelopmentBuild();
    // A desktop run that behaves as a phone would (tilt steering from the gravity sensor or
    // an input script), to try what players on phones get.
    static void PlayAsPhone();
    // Keeps the screen from sleeping while the game runs.
    static void KeepScreenAwake();
};

}  // namespace platform
