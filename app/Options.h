#pragma once

#include <optional>
#include <string>

namespace dusklore_app {

// What the command line asked for.
struct Options {
    std::string scene;
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    float fps = 60;
    std::string dataDir;
    std::string logFile;
    std::optional<unsigned> seed;
    std::string inputScript;
    std::string audioOut;
};

}  // namespace dusklore_app
