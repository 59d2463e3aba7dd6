#pragma once

#include <string>

namespace platform {

// Small values kept between runs, by key: integers and floats with a default. Changes stay
// in memory until Save, which replaces the file atomically. Kept across scene loads; read
// from "preferences.json" in the data folder on first use.
class Preferences {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store to its file, unless the file already holds these values; false (with a
    // log line) when it could not, and false without writing when the file was there but could
    // not be read in this run.
    static bool Save();
    // Forgets what is in memory; the next access reads the file again (a new data folder).
    static void Reload();
    static std::string FilePath();
};

}  // namespace platform
