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
    // Writes everything the run receives here, as a script that --input replays.
    std::string recordFile;
    std::string audioOut;
    // Headless runs only: the last frame as a PNG file, and every `screenshotEvery`-th frame
    // into a folder.
    std::string screenshot;
    std::string screenshotFolder;
    int screenshotEvery = 1;
    bool phone = false;
    // How the local test ad service behaves: "normal", "not-ready" or "fail".
    std::string ads = "normal";
};

}  // namespace dusklore_app
